#include "home_order_flows.h"

#include "home_notifier.h"
#include "home_providers.h"
#include "session/dialog_service.h"

#include <algorithm>

namespace {

home_order_flows::ReachabilityCheck& reachabilityCheck() {
    static home_order_flows::ReachabilityCheck check;
    return check;
}

QCoro::Task<bool> serverReachable() {
    if (!reachabilityCheck())
        co_return true;
    co_return co_await reachabilityCheck()();
}

// Reloads the open orders and selects the one with this id. When the new list lacks it (or
// fails to load) the selection stays as the reload left it: the order was still made, so the
// dialog closes and the waiter picks the order from the list.
QCoro::Task<> reloadOrdersAndSelect(int orderId) {
    auto& orders = ordersProvider();
    orders.refresh();
    if (!co_await whenSettled(orders))
        co_return; // the order list shows its own error view
    const auto& list = *orders.value();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [orderId](const OrderModel& o) { return o.id == orderId; });
    if (found != list.end())
        homeProvider().changeOrderSelect(*found);
}

const QString noTableTicked = QStringLiteral("Không có bàn nào được chọn");

} // namespace

namespace home_order_flows {

void setReachabilityCheck(ReachabilityCheck check) {
    reachabilityCheck() = std::move(check);
}

// DialogService::current() is asked again after every wait: the dialogs of the screen that
// started a flow may be gone by then.
QCoro::Task<bool> confirmCreateOrder(std::vector<int> tableIds) {
    if (tableIds.empty()) {
        DialogService::current().showMessage(noTableTicked);
        co_return false;
    }
    if (!co_await serverReachable())
        co_return false;
    const auto [orderId, error] = co_await homeProvider().createNewOrder(std::move(tableIds));
    if (error) {
        DialogService::current().showMessage(*error);
        co_return false;
    }
    DialogService::current().showDoneSnackBar(QStringLiteral("Đã tạo đơn mới"));
    co_await reloadOrdersAndSelect(orderId);
    co_return true;
}

QCoro::Task<bool> confirmUpdateOrder(std::vector<int> tableIds) {
    if (tableIds.empty()) {
        DialogService::current().showMessage(noTableTicked);
        co_return false;
    }
    if (!co_await serverReachable() || !requireSelectedOrder())
        co_return false;
    const auto order = homeProvider().state().orderSelect;
    if (const auto error = co_await homeProvider().updateOrder(std::move(tableIds), *order)) {
        DialogService::current().showMessage(*error);
        co_return false;
    }
    DialogService::current().showDoneSnackBar(QStringLiteral("Cập nhật thành công!"));
    co_await reloadOrdersAndSelect(order->id);
    co_return true;
}

QCoro::Task<bool> cancelSelectedOrder() {
    if (!requireSelectedOrder())
        co_return false;
    const bool confirmed = co_await DialogService::current().confirmAction(
        QStringLiteral("Sau khi huỷ sẽ không thể khôi phục lại được\n"
                       "Chỉ thực hiện khi tạo nhầm đơn hoặc khách huỷ đơn không dùng nữa"),
        QStringLiteral("Xác nhận ") + QStringLiteral("Huỷ đơn bàn").toUpper());
    if (!confirmed || !co_await serverReachable())
        co_return false;
    if (!requireSelectedOrder())
        co_return false;
    const auto order = homeProvider().state().orderSelect;
    std::vector<int> noTables;
    if (const auto error = co_await homeProvider().updateOrder(std::move(noTables), *order)) {
        DialogService::current().showMessage(*error);
        co_return false;
    }
    DialogService::current().showDoneSnackBar(QStringLiteral("Huỷ đơn bàn thành công!"));
    homeProvider().changeOrderSelect(std::nullopt);
    co_return true;
}

bool requireSelectedOrder() {
    if (homeProvider().state().orderSelect)
        return true;
    DialogService::current().showMessage(QStringLiteral("Vui lòng chọn đơn bàn trước!"));
    return false;
}

} // namespace home_order_flows
