#include "order_liveness.h"

#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"

#include <QSet>
#include <algorithm>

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

QCoro::Task<bool> orderStillOpen(OrderModel order) {
    const bool first = !ordersInCheck().contains(order.id);
    ordersInCheck().insert(order.id);
    // The list refresh also brings the selection up to date, or clears it.
    auto& orders = ordersProvider();
    orders.refresh();
    const bool loaded = co_await whenSettled(orders);
    if (first)
        ordersInCheck().remove(order.id);
    if (!loaded)
        co_return true;
    const auto& open = *orders.value();
    if (std::any_of(open.begin(), open.end(),
                    [&](const OrderModel& candidate) { return candidate.id == order.id; }))
        co_return true;
    HomeNotifier& home = homeProvider();
    if (home.state().orderSelect && home.state().orderSelect->id == order.id)
        home.changeOrderSelect(std::nullopt);
    if (first)
        DialogService::current().showMessage(closedOrderMessage(order));
    co_return false;
}
