#include "home_view_model.h"

#include "app_check.h"
#include "app_config.h"
#include "home_notifier.h"
#include "home_order_flows.h"
#include "home_providers.h"
#include "open_order_refresh.h"
#include "storage_provider.h"

#include <algorithm>

HomeViewModel::HomeViewModel(QObject* parent)
    : QObject(parent) {
    connect(&homeProvider(), &HomeNotifier::stateChanged, this, &HomeViewModel::homeStateChanged);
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
        homeProvider().updateEvent(checking ? HomeEvent::checkLocalNetwork : HomeEvent::normal);
    };
    HomeOrderFlows::setReachabilityCheck(&serverReachableFromHome);
}

void removeHomeNetworkCheck() {
    checkLocalNetworkEventHook() = nullptr;
    HomeOrderFlows::setReachabilityCheck(nullptr);
}

QCoro::Task<bool> serverReachableFromHome() {
    bool reachable = false;
    // The follow-up runs only while this frame is alive: the check is awaited right here.
    QObject screen;
    auto markReachable = [&reachable] { reachable = true; };
    co_await checkLocalNetwork(std::move(markReachable), &screen);
    co_return reachable;
}
