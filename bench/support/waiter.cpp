/*
 * Plays the waiter's side of a benchmark through the app's own clients, storage and home provider.
 * A run names the application, signs in, and can then pick dishes, press send and compare what the
 * server answers with what local storage still holds. Server reads go through readUntilAnswered,
 * and a missing answer is passed on as false, nullopt or an empty list. The sign-in leaves its
 * token in AppHelper and in local storage, shared with later calls.
 */
#include "waiter.h"

#include "base/models/kitchen_sending_model.h"
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/network/user_client.h"
#include "core/storages/local_storage.h"
#include "ui/pages/home/home_notifier.h"

#include <QCoreApplication>

namespace {
// Compared with the dialog's action title letter for letter; if the two texts differ, each retry
// question is answered no.
const QString retryPrint = QStringLiteral("Thử in lại");
} // namespace

// Agrees only to print retries, and only while the allowance lasts; other questions get no. With 2
// retries left, the first two retry questions are granted and the third refused.
QCoro::Task<bool> WaiterDialogs::confirmAction(const QString&, const QString&,
                                               const QString& actionTitle, bool, const QString&) {
    const bool retry = actionTitle == retryPrint && m_retriesLeft > 0;
    if (retry) {
        --m_retriesLeft;
        ++printRetries;
    }
    co_return retry;
}

// Qt derives the default QSettings and QStandardPaths locations from these names, so set them
// before anything looks those locations up.
void nameBenchApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("radavoz"));
    QCoreApplication::setApplicationName(QStringLiteral("zadirav-ave-bench"));
}

// A stored token is reused without asking the server; only when there is none does it log in and
// store the answer. The API base is set first so that the login goes to the given server.
bool signIn(const QString& apiBase) {
    ApiConfig::changeApi(apiBase);
    AppHelper::typeOrder = 2;
    if (const auto stored = localStorageProvider().getDataLogin(); stored && stored->token) {
        AppHelper::token = *stored->token;
        return true;
    }
    const auto login = readUntilAnswered<LoginRepository>([] {
        return UserClient().login(QStringLiteral("waiter@zadirav.vn"), QStringLiteral("123456"));
    });
    if (!login || !login->token)
        return false;
    AppHelper::token = *login->token;
    localStorageProvider().setDataLogin(*login);
    return true;
}

// Up to three dishes of printer type 2 in menu order, then the first of type 4, if any, as the
// last element. The list may be shorter, or empty when the menu wasn't answered.
std::vector<ProductModel> benchDishes() {
    const auto menu =
        readUntilAnswered<ProductRepository>([] { return ProductClient().getProductByCategory(); });
    std::vector<ProductModel> kitchen;
    std::optional<ProductModel> bar;
    for (const ProductModel& dish : menu ? menu->data.data.value_or(std::vector<ProductModel>{})
                                         : std::vector<ProductModel>{}) {
        if (dish.printerType == 2 && kitchen.size() < 3)
            kitchen.push_back(dish);
        if (dish.printerType == 4 && !bar)
            bar = dish;
    }
    if (bar)
        kitchen.push_back(*bar);
    return kitchen;
}

// nullopt means no answer came; an empty vector means the server answered with no bill.
std::optional<std::vector<ProductCheckoutModel>> billOf(const OrderModel& order) {
    const auto bill = readUntilAnswered<ProductCheckoutRepository>(
        [order] { return OrderClient().getProductCheckout(order); });
    if (!bill)
        return std::nullopt;
    if (!bill->data || bill->data->empty())
        return std::vector<ProductCheckoutModel>{};
    return bill->data->front().orderItem;
}

// Searches only the userUsing list, so nullopt can mean either no answer or an order absent from
// that list.
std::optional<OrderModel> findOrder(int orderId) {
    const auto orders =
        readUntilAnswered<OrdersRepository>([] { return OrderClient().getOrders(); });
    if (orders)
        for (const OrderModel& order : orders->data.userUsing)
            if (order.id == orderId)
                return order;
    return std::nullopt;
}

// Adds the portions still selected to those in a kept sending: 2 selected and 1 kept of the same
// dish give 3.
DishCounts collectedOn(int orderId) {
    DishCounts counts;
    for (const ProductSelectingModel& selection : localStorageProvider().getProductsSelecting())
        if (selection.orderId == orderId)
            for (const ProductModel& product : selection.products)
                counts[product.id] += product.numberSelecting;
    if (const auto kept = localStorageProvider().getPendingSending(sending_kind::order, orderId))
        for (const ProductModel& product :
             rec::fromJsonText<KitchenSendingModel>(kept->body).products)
            counts[product.id] += product.numberSelecting;
    return counts;
}

std::optional<QString> pressSend(WaiterDialogs& dialogs, const OrderModel& order,
                                 const QString& note) {
    std::vector<ProductModel> products;
    for (const ProductSelectingModel& selection : localStorageProvider().getProductsSelecting())
        if (selection.orderId == order.id)
            products = selection.products;
    // With no products but a sending still kept, the press goes ahead with an empty list and a
    // total of 0.
    if (products.empty() &&
        !localStorageProvider().getPendingSending(sending_kind::order, order.id))
        return std::nullopt;
    double total = 0;
    for (const ProductModel& product : products)
        total += product.unitPriceValue() * product.numberSelecting;
    dialogs.newFlow();
    return await(homeProvider().processOrder(order, note, products, total));
}
