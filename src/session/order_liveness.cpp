#include "order_liveness.h"

#include "core/network/order_client.h"
#include "dialog_service.h"
#include "order_session.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// Orders being checked now: a check that overlaps another of the same order tells nothing
// more, so the waiter sees one message.
QSet<int>& ordersInCheck() {
    static QSet<int> ids;
    return ids;
}

} // namespace

QString closedOrderMessage(const OrderModel& order) {
    return QStringLiteral("Đơn bàn %1 đã đóng (đã thanh toán hoặc đã huỷ)").arg(order.name);
}

// Asks the client itself rather than awaiting the shared list's signals: a list refreshed by
// a screen at the same moment would signal twice in one turn.
QCoro::Task<std::optional<bool>> orderListedOpen(OrderModel order) {
    try {
        const std::vector<OrderModel> open =
            (co_await orderClientProvider().getOrders()).data.userUsing;
        co_return std::any_of(open.begin(), open.end(), [&](const OrderModel& candidate) {
            return candidate.id == order.id;
        });
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> orderStillOpen(OrderModel order) {
    const bool first = !ordersInCheck().contains(order.id);
    ordersInCheck().insert(order.id);
    const std::optional<bool> open = co_await orderListedOpen(order);
    if (first)
        ordersInCheck().remove(order.id);
    if (open.value_or(true))
        co_return true;
    OrderSession& session = orderSession();
    if (session.selectedOrderId() == order.id)
        session.changeOrderSelect(std::nullopt);
    if (first)
        DialogService::current().showMessage(closedOrderMessage(order));
    co_return false;
}
