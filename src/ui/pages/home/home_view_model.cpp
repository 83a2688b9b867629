/*
 * Passes the shared home state and the kept sendings on to QML, and wires the reachability check
 * to the home event while the home screen is shown. The getters read the HomeNotifier afresh, and
 * its stateChanged signal is forwarded as the notification for their properties. Only the ids of
 * the waiting orders are kept here, as a copy refreshed when the kept sendings change.
 */
#include "home_view_model.h"

#include "configs/app_config.h"
#include "core/storages/local_storage.h"
#include "home_notifier.h"
#include "home_order_flows.h"
#include "home_providers.h"
#include "open_order_refresh.h"
#include "session/kept_sendings.h"
#include "ui/dialogs/app_check.h"

#include <algorithm>

HomeViewModel::HomeViewModel(QObject* parent)
    : QObject(parent) {
    connect(&homeProvider(), &HomeNotifier::stateChanged, this, &HomeViewModel::homeStateChanged);
    connect(&keptSendings(), &KeptSendings::changed, this, &HomeViewModel::readWaitingOrders);
    // The signal reports only later changes, so the ids already waiting are read once here.
    readWaitingOrders();
}

void HomeViewModel::readWaitingOrders() {
    QVariantList next;
    for (int id : keptSendings().ordersWaiting())
        next << id;
    // Without a difference no signal goes out, so QML bindings are not re-evaluated. The
    // comparison includes order: 3, 5 and 5, 3 count as different lists.
    if (next == m_waitingOrderIds)
        return;
    m_waitingOrderIds = next;
    emit waitingOrdersChanged();
}

QString HomeViewModel::event() {
    return homeProvider().eventName();
}

QString HomeViewModel::eventMessage() {
    return homeProvider().eventMessage();
}

bool HomeViewModel::hasOrderSelect() {
    return homeProvider().hasOrderSelect();
}

int HomeViewModel::orderSelectId() {
    return homeProvider().orderSelectId();
}

QString HomeViewModel::orderLabel() {
    return homeProvider().orderLabel();
}

void HomeViewModel::homeOpened() {
    installHomeNetworkCheck();
    openOrderRefresh().setHomeShown(true);
}

void HomeViewModel::homeClosed() {
    removeHomeNetworkCheck();
    openOrderRefresh().setHomeShown(false);
}

// Looks only in the list already loaded; with no list, or an id not in it, the selection stays as
// it is.
void HomeViewModel::selectOrder(int orderId) {
    const auto& orders = ordersProvider().value();
    if (!orders)
        return;
    const auto found = std::find_if(orders->begin(), orders->end(),
                                    [orderId](const OrderModel& o) { return o.id == orderId; });
    if (found != orders->end())
        homeProvider().changeOrderSelect(*found);
}

QString HomeViewModel::orderOptionTitle() {
    bool online = false;
    try {
        // If the read throws, online is still false and the title uses the restaurant type's name.
        online = localStorageProvider().getTypeOrderWaiter() == AppConfig::typeOrderOnline;
    } catch (const std::exception&) {
        // A damaged setting shows the default type.
    }
    const QString type =
        online ? AppConfig::typeOrderOnlineName : AppConfig::typeOrderRestaurantName;
    return QStringLiteral("Đơn bàn ") + type.toUpper();
}

void installHomeNetworkCheck() {
    checkLocalNetworkEventHook() = [](bool checking) {
        HomeNotifier& home = homeProvider();
        // A flow that shows its own processing dialog keeps it through its check.
        const HomeEvent now = home.state().event;
        // From normal, a check moves the event to checkLocalNetwork and its end moves it back.
        // During createNewOrder both calls return here, so the end of the check cannot reset the
        // event of a running flow.
        if (now != HomeEvent::normal && now != HomeEvent::checkLocalNetwork)
            return;
        home.updateEvent(checking ? HomeEvent::checkLocalNetwork : HomeEvent::normal);
    };
    home_order_flows::setReachabilityCheck(&serverReachableFromHome);
}

// With an empty check the table-order flows treat the server as reachable and go ahead.
void removeHomeNetworkCheck() {
    checkLocalNetworkEventHook() = nullptr;
    home_order_flows::setReachabilityCheck(nullptr);
}

// Turns a callback into a result: the flag starts false and only the follow-up sets it, so a check
// that ends without calling it yields false.
QCoro::Task<bool> serverReachableFromHome() {
    bool reachable = false;
    // The follow-up runs only while this frame is alive: the check is awaited right here.
    QObject screen;
    auto markReachable = [&reachable] { reachable = true; };
    co_await checkLocalNetwork(std::move(markReachable), &screen);
    co_return reachable;
}
