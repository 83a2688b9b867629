#pragma once

// The device's store: one SQLite file with the key-value table preferences(key TEXT PRIMARY
// KEY, value) and the tables the schema steps add (store_schema.cpp). Stateless: every
// operation reads or writes one key or row, and a setter returns after its transaction has
// committed. A damaged stored value makes its read throw; nothing repairs it.

#include "base/models/info_policy_checkout_model.h"
#include "base/models/order_time_model.h"
#include "base/models/pending_sending.h"
#include "base/models/product_selecting_model.h"
#include "base/models/restaurant_config_model.h"
#include "core/network/repository/login_repository.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A newer version of the app wrote the store (the app was downgraded): its tables may not be
// what this version knows, and no retry changes that. what() is the waiter's message.
class NewerStoreError : public StorageError {
public:
    NewerStoreError();
};

class LocalStorage {
public:
    static constexpr const char* token = "token";
    static constexpr const char* dataLogin = "data_login";
    static constexpr const char* productsSelectingKey = "products_selecting_key";
    static constexpr const char* apiUrlConfig = "api_url_config";
    static constexpr const char* policyForCheckout = "policy_for_checkout";
    static constexpr const char* appStyle = "app_style";
    static constexpr const char* orderTime = "order_time";
    static constexpr const char* deviceId = "device_id";
    static constexpr const char* enableOrderOnline = "enable_order_online";
    static constexpr const char* typeOrderWaiter = "type_order_waiter";
    static constexpr const char* restaurantConfig = "restaurant_config";
    // Where a "policy_for_checkout" that could not be read is kept when a new list replaces it.
    static constexpr const char* policyForCheckoutDamaged = "policy_for_checkout_damaged";

    QString getToken() const;
    void setToken(const QString& value) const;
    std::optional<LoginRepository> getDataLogin() const;
    void setDataLogin(const LoginRepository& value) const;
    QString getApiUrl() const;
    void setApiUrl(const QString& value) const;
    int getStyle() const;
    void changeStyle(int value) const;
    bool getEnableOrderOnline() const;
    void setEnableOrderOnline(bool value) const;
    int getTypeOrderWaiter() const;
    void setTypeOrderWaiter(int value) const;
    std::optional<int> getDeviceId() const;
    void setDeviceId(int value) const;

    // The chosen ready-made configuration (restaurant_config_store.cpp); setting nothing removes
    // it.
    std::optional<RestaurantConfigModel> getRestaurantConfig() const;
    void setRestaurantConfig(const std::optional<RestaurantConfigModel>& value) const;

    // Dishes collected per order and the per-order request history (selection_store.cpp).
    // Each change reads the whole list, changes it and writes it back; a stored list that
    // does not decode, or a dish that is not in the order's selection, throws and writes nothing.
    std::vector<ProductSelectingModel> getProductsSelecting() const;
    void updateProductsSelecting(int orderId, const ProductModel& product) const;
    void removeProductsSelecting(int orderId, const ProductModel& product) const;
    void deleteProductsSelecting(int orderId, const ProductModel& product) const;
    void deleteOrder(int orderId) const;
    // Takes the portions of a sending out of the order's collection, keeping what was added
    // since; a selection left empty goes.
    void removeSentPortions(int orderId, const std::vector<ProductModel>& sent) const;
    // Puts the portions of a refused sending back into the order's collection.
    void putBackPortions(int orderId, const std::vector<ProductModel>& portions) const;
    std::vector<OrderTimeModel> getOrderTimes() const;
    void updateOrderTime(int orderId, const ProductOrderTimeModel& entry) const;
    // Removes the order's history (after its payment); writes even when there was none.
    void deleteOrderTime(int orderId) const;
    // The order's entries for the dish, newest first.
    std::vector<ProductOrderTimeModel> getOrderTimeForProduct(int orderId, int productId) const;

    // The discount choices per order (policy_checkout_store.cpp). getPolicyCheckout reads them
    // all and throws when any does not decode; getPolicyCheckoutOf decodes only the order's
    // record. updatePolicyCheckout replaces the order's record in place or appends it, and
    // writes every other record back exactly as stored.
    std::vector<InfoPolicyCheckoutModel> getPolicyCheckout() const;
    std::optional<InfoPolicyCheckoutModel> getPolicyCheckoutOf(int orderId) const;
    void updatePolicyCheckout(int orderId, const InfoPolicyCheckoutModel& record) const;
    // Removes the order's record (after its payment); writes even when there was none.
    void deletePolicy(int orderId) const;

    // Empties the collected dishes and the checkout choices of every order; the request
    // history and every other key stay.
    void clearCache() const;

    // The sending keys kept from before a request leaves until the server has answered it
    // (sending_key_store.cpp), one per kind and order, in the pending_sendings table. These
    // throw StorageError when a newer version of the app wrote the store.
    std::optional<PendingSending> getPendingSending(const QString& kind, int orderId) const;
    // The order's kept sendings of every kind; without an order, every order's.
    std::vector<PendingSending> getPendingSendings(std::optional<int> orderId = {}) const;
    void putPendingSending(const PendingSending& sending) const; // insert or replace
    void deletePendingSending(const QString& kind, int orderId) const;
    // A kitchen sending leaves: in one transaction its portions leave the order's collection
    // and its key and dishes are kept, so dishes in flight are never edited or sent as new.
    void startKitchenSending(const PendingSending& sending,
                             const std::vector<ProductModel>& portions) const;
    // The server refused it: in one transaction its portions go back into the collection and
    // its key goes.
    void returnKitchenSending(int orderId, const std::vector<ProductModel>& portions) const;
    // The server has the request: in one transaction its key goes and its ticket, still to be
    // printed, is kept until a printer takes it.
    void settleSending(const QString& kind, int orderId, const PendingSending& ticket) const;

    // Tickets the server recorded but no printer printed yet, kept under their sending's key
    // in the unprinted_tickets table with the print request's content as body.
    std::vector<PendingSending> getUnprintedTickets(std::optional<int> orderId = {}) const;
    void deleteUnprintedTicket(const QString& key) const;

    // Runs the store changes made by `changes` as one transaction: all of them or, when it
    // throws, none. Inside another transaction it is part of that one.
    void inTransaction(const std::function<void()>& changes) const;

    // The three list keys read as "[]" when absent.
    QString getListText(const char* key) const;

    // Low level, typed: a value of another type than asked throws.
    std::optional<QString> readText(const char* key) const;
    std::optional<qint64> readInt(const char* key) const;
    std::optional<bool> readBool(const char* key) const;
    void writeText(const char* key, const QString& value) const;
    void writeInt(const char* key, qint64 value) const;
    void writeBool(const char* key, bool value) const;
    void remove(const char* key) const;

    // The database file; by default storage.sqlite in the app's data folder.
    static QString databasePath();
    // Points the store at another file (tests); closes the open connection.
    static void setDatabasePath(const QString& path);
};

// The device's store, for every reader and writer; LocalStorage is stateless, so one instance
// serves the whole app.
inline const LocalStorage& localStorageProvider() {
    static const LocalStorage storage;
    return storage;
}
