#include "open_order_refresh.h"

#include "base/state/registry.h"
#include "core/network/server_connection.h"
#include "home_notifier.h"
#include "home_providers.h"
#include "session/bill_lines_freshness.h"
#include "session/order_liveness.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

std::chrono::milliseconds& configuredInterval() {
    static std::chrono::milliseconds interval = OpenOrderRefresh::defaultInterval;
    return interval;
}

QPointer<OpenOrderRefresh>& liveInstance() {
    static QPointer<OpenOrderRefresh> instance;
    return instance;
}

} // namespace

OpenOrderRefresh::OpenOrderRefresh(QObject* parent)
    : QObject(parent) {
    liveInstance() = this;
    m_timer.setInterval(configuredInterval());
    connect(&m_timer, &QTimer::timeout, this, &OpenOrderRefresh::tick);
    // Without a screen (tests without a GUI) nothing is in front until told so.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    m_appState = gui ? QGuiApplication::applicationState() : Qt::ApplicationInactive;
    if (gui)
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                &OpenOrderRefresh::setApplicationState);
    // A read caused by an action on the order counts as this interval's read.
    connect(&homeProvider(), &HomeNotifier::stateChanged, this, [this] {
        if (m_timer.isActive())
            m_timer.start();
    });
    connect(&productCheckoutProvider(), &AsyncValue::changed, this,
            &OpenOrderRefresh::checkPossiblyClosed);
}

void OpenOrderRefresh::setInterval(std::chrono::milliseconds interval) {
    configuredInterval() = interval;
    if (OpenOrderRefresh* live = liveInstance())
        live->m_timer.setInterval(interval);
}

bool OpenOrderRefresh::active() const {
    return m_homeShown && m_appState == Qt::ApplicationActive;
}

void OpenOrderRefresh::setHomeShown(bool shown) {
    const bool wasActive = active();
    m_homeShown = shown;
    follow(wasActive);
}

void OpenOrderRefresh::setApplicationState(Qt::ApplicationState state) {
    const bool wasActive = active();
    m_appState = state;
    follow(wasActive);
}

void OpenOrderRefresh::follow(bool wasActive) {
    if (active() == wasActive)
        return;
    if (active()) {
        m_timer.start();
        tick(); // back in front: what changed meanwhile shows at once
    } else {
        m_timer.stop();
    }
}

void OpenOrderRefresh::tick() {
    const HomeState& state = homeProvider().state();
    // An operation in progress reads the order again itself when it ends.
    if (state.event != HomeEvent::normal)
        return;
    if (state.orderSelect) {
        auto& lines = productCheckoutProvider();
        if (!lines.isRefreshing())
            lines.refreshQuietly();
    } else if (!ServerConnection::instance().reachable()) {
        auto& orders = ordersProvider();
        if (!orders.isRefreshing())
            orders.refreshQuietly();
    }
}

void OpenOrderRefresh::checkPossiblyClosed() {
    const auto& order = homeProvider().state().orderSelect;
    if (!m_homeShown || m_confirming || !order || productCheckoutProvider().isRefreshing() ||
        !billLinesFreshness().possiblyClosed(order->id))
        return;
    confirmOpen();
}

QCoro::Task<> OpenOrderRefresh::confirmOpen() {
    QPointer<OpenOrderRefresh> self(this);
    const OrderModel order = *homeProvider().state().orderSelect;
    m_confirming = true;
    const bool open = co_await orderStillOpen(order);
    if (!self)
        co_return;
    m_confirming = false;
    if (open)
        billLinesFreshness().clearPossiblyClosed();
}

OpenOrderRefresh& openOrderRefresh() {
    return Registry::instance().get<OpenOrderRefresh>(QStringLiteral("openOrderRefresh"),
                                                      [] { return new OpenOrderRefresh; });
}
