#include "table_order_view_model.h"

#include "home_order_flows.h"

namespace {

std::vector<int> tableIdsOf(const QVariantList& values) {
    std::vector<int> ids;
    for (const QVariant& value : values)
        ids.push_back(value.toInt());
    return ids;
}

} // namespace

TableOrderViewModel* TableOrderViewModel::create(QQmlEngine*, QJSEngine*) {
    return new TableOrderViewModel;
}

QCoro::QmlTask TableOrderViewModel::createOrder(const QVariantList& tableIds) {
    return home_order_flows::confirmCreateOrder(tableIdsOf(tableIds));
}

QCoro::QmlTask TableOrderViewModel::updateOrder(const QVariantList& tableIds) {
    return home_order_flows::confirmUpdateOrder(tableIdsOf(tableIds));
}

QCoro::QmlTask TableOrderViewModel::cancelOrder() {
    return home_order_flows::cancelSelectedOrder();
}

bool TableOrderViewModel::canUpdateOrder() {
    return home_order_flows::requireSelectedOrder();
}
