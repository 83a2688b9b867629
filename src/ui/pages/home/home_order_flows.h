#pragma once

// What the table-order dialogs do once the waiter confirms: check the server is reachable,
// run the HomeNotifier operation, then tell the waiter and select the resulting order. Each
// flow yields whether its dialog closes. Dialogs and the reachability check are seams, so the
// flows run without a screen; TableOrderViewModel offers them to QML.

#include <QCoroTask>
#include <functional>
#include <vector>

namespace home_order_flows {

// True when the server answers; otherwise it has shown its own message.
using ReachabilityCheck = std::function<QCoro::Task<bool>()>;
// The app installs the server reachability check; until then every action proceeds.
void setReachabilityCheck(ReachabilityCheck check);

QCoro::Task<bool> confirmCreateOrder(std::vector<int> tableIds);
QCoro::Task<bool> confirmUpdateOrder(std::vector<int> tableIds);
// Asks for confirmation first; closes the order-option dialog on success.
QCoro::Task<bool> cancelSelectedOrder();
// Whether the update dialog may open; shows why not.
bool requireSelectedOrder();

} // namespace home_order_flows
