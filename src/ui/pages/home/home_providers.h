#pragma once

// The shared values around the selected table order. Each is created on first use by the
// registry; those that watch HomeState recompute whenever it changes.

#include "async_value.h"
#include "order_model.h"
#include "product_checkout_model.h"
#include "product_order_time_model.h"
#include "product_selecting_model.h"
#include "table_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// The tables of the selected order, and those it may have after an update (its own followed
// by the free ones). Both empty without a selected order.
struct TablesForUpdate {
    std::vector<TableModel> current;
    std::vector<TableModel> offered;

    bool operator==(const TablesForUpdate&) const = default;
    RECORD(TablesForUpdate, FIELD(current, "current"), FIELD(offered, "offered"))
};

// The open orders offered to the waiter; keeps the selected order up to date (or clears it
// when the server no longer lists it).
Async<std::vector<OrderModel>>& ordersProvider();
// The free tables.
Async<std::vector<TableModel>>& tableAvailableProvider();
Async<TablesForUpdate>& tableAvailableUpdateOrderProvider();
// The selection of the selected order; nothing without one.
Async<std::optional<ProductSelectingModel>>& productsSelectingByOrderProvider();
// The selected order's request history of one dish, newest first.
Async<std::vector<ProductOrderTimeModel>>& orderTimeForProduct(int productId);
// The bill lines of the selected order.
Async<std::vector<ProductCheckoutModel>>& productCheckoutProvider();
// Their total; 0.0 while they load or when they failed.
Async<double>& priceProductCheckoutProvider();

// Waits until the value has finished computing; true when it holds data. Read the value
// afterwards with value(): unlike future(), that leaves the shared value in place.
QCoro::Task<bool> whenSettled(AsyncValue& value);

// The same values for QML.
class HomeProviders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AsyncValue* orders READ orders CONSTANT)
    Q_PROPERTY(AsyncValue* tableAvailable READ tableAvailable CONSTANT)
    Q_PROPERTY(AsyncValue* tableAvailableUpdateOrder READ tableAvailableUpdateOrder CONSTANT)
    Q_PROPERTY(AsyncValue* productsSelectingByOrder READ productsSelectingByOrder CONSTANT)
    Q_PROPERTY(AsyncValue* productCheckout READ productCheckout CONSTANT)
    Q_PROPERTY(AsyncValue* priceProductCheckout READ priceProductCheckout CONSTANT)

public:
    using QObject::QObject;

    AsyncValue* orders() const { return &ordersProvider(); }
    AsyncValue* tableAvailable() const { return &tableAvailableProvider(); }
    AsyncValue* tableAvailableUpdateOrder() const { return &tableAvailableUpdateOrderProvider(); }
    AsyncValue* productsSelectingByOrder() const { return &productsSelectingByOrderProvider(); }
    AsyncValue* productCheckout() const { return &productCheckoutProvider(); }
    AsyncValue* priceProductCheckout() const { return &priceProductCheckoutProvider(); }
    Q_INVOKABLE AsyncValue* orderTimeForProduct(int productId) const {
        return &::orderTimeForProduct(productId);
    }
};
