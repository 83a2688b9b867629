#include "order_client.h"
#include "configs/string_config.h"

#include "client_call.h"
#include "client_request.h"
#include "configs/api_config.h"
#include "core/storages/local_storage.h"

#include <QStringList>

namespace {

rec::Json orderItem(int menuItemId, const rec::Json& unitPrice, int quantity,
                    const rec::Json& discountedPrice) {
    rec::Json item = rec::Json::object();
    item["instructions"] = "";
    item["restaurant_id"] = 0;
    item["menu_item_variation_id"] = "";
    item["menuItem_id"] = menuItemId;
    item["unit_price"] = unitPrice;
    item["quantity"] = quantity;
    item["discounted_price"] = discountedPrice;
    item["options"] = rec::Json::array();
    return item;
}

// The kitchen request: the item list travels as a JSON text inside the JSON body.
QByteArray confirmOrderBody(int orderId, double total, const rec::Json& items) {
    rec::Json body = rec::Json::object();
    body["order_id"] = orderId;
    body["total"] = total;
    body["restaurant_id"] = loginIds().restaurantId;
    body["items"] = items.dump();
    return bodyText(body);
}

} // namespace

QString idListText(const std::vector<int>& ids) {
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QCoro::Task<OrdersRepository> OrderClient::getOrders() {
    ClientCall call;
    call.action = QStringLiteral("getOrders");
    call.api = ApiConfig::listTableUsing;
    call.modelInterface = OrdersRepository::getModelInterface();
    call.retry = true;
    co_return co_await callApi<OrdersRepository>(std::move(call), &rec::fromJson<OrdersRepository>);
}

QCoro::Task<CreateOrderRepository> OrderClient::createAndUpdateOrder(std::vector<int> tableIds,
                                                                     OrderModel order) {
    const LoginIds ids = loginIds();
    rec::Json body = rec::Json::object();
    body["lat"] = "0";
    body["long"] = "0";
    body["order_id"] = order.id;
    body["payment_type"] = 25;
    body["restaurant_id"] = ids.restaurantId;
    body["table_id"] = idListText(tableIds).toStdString();
    body["total"] = 0;
    body["waiter_id"] = ids.waiterId;
    body["waiter_id_transfer"] = nullptr;
    // Not repeated: a create that reached the server before the connection broke would
    // otherwise open a second order.
    co_return co_await callApi<CreateOrderRepository>(
        postWithOrder(QStringLiteral("createAndUpdateOrder"), ApiConfig::dineInOrders,
                      CreateOrderRepository::getModelInterface(), order, bodyText(body), false),
        &rec::fromJson<CreateOrderRepository>);
}

QCoro::Task<ProcessOrderRepository> OrderClient::processOrder(OrderModel order,
                                                              std::vector<ProductModel> products,
                                                              double total,
                                                              HttpHeaders extraHeaders) {
    rec::Json items = rec::Json::array();
    for (const ProductModel& product : products)
        items.push_back(orderItem(product.id, rec::encode(product.unitPrice),
                                  product.numberSelecting, rec::encode(product.discountPrice)));
    co_return co_await callApi<ProcessOrderRepository>(
        postWithOrder(StringConfig::sendOrder, ApiConfig::confirmOrders,
                      ProcessOrderRepository::getModelInterface(), order,
                      confirmOrderBody(order.id, total, items), true, std::move(extraHeaders)),
        &rec::fromJson<ProcessOrderRepository>);
}

QCoro::Task<ProcessOrderRepository>
OrderClient::cancelDishInOrder(OrderModel order, std::vector<ProductCheckoutModel> lines,
                               HttpHeaders extraHeaders) {
    rec::Json items = rec::Json::array();
    for (const ProductCheckoutModel& line : lines)
        items.push_back(orderItem(line.id, rec::encode(line.unitPrice), line.quantityCancel, 0));
    co_return co_await callApi<ProcessOrderRepository>(
        postWithOrder(StringConfig::cancelDish, ApiConfig::confirmOrders,
                      ProcessOrderRepository::getModelInterface(), order,
                      confirmOrderBody(order.id, 0.0, items), true, std::move(extraHeaders)),
        &rec::fromJson<ProcessOrderRepository>);
}

QCoro::Task<ProductCheckoutRepository> OrderClient::getProductCheckout(OrderModel order) {
    ClientCall call;
    call.action = QStringLiteral("getProductCheckout");
    call.api = ApiConfig::ordersForTable + QStringLiteral("?order_id=") + QString::number(order.id);
    call.modelInterface = ProductCheckoutRepository::getModelInterface();
    call.retry = true;
    call.order = rec::encode(order);
    co_return co_await callApi<ProductCheckoutRepository>(
        std::move(call), &rec::fromJson<ProductCheckoutRepository>);
}

OrderClient& orderClientProvider() {
    static OrderClient client;
    return client;
}
