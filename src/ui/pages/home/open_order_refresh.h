#pragma once

// Keeps the selected order current while the home screen is in front: its bill lines are read
// again quietly every interval, and at once when the app comes back to the front; a bill that
// says the order was closed is checked against the open orders. While the server cannot be
// reached and no order is selected, the open orders are asked instead, so the terminal learns
// when the server is back. Nothing is asked while the app is in the background.

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>

class OpenOrderRefresh : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultInterval{std::chrono::seconds(5)};

    explicit OpenOrderRefresh(QObject* parent = nullptr);

    // For the running poll and every later one; tests shorten it.
    static void setInterval(std::chrono::milliseconds interval);

    void setHomeShown(bool shown);
    void setApplicationState(Qt::ApplicationState state);
    // Polling: the home screen is shown and the app is in front.
    bool active() const;

private:
    void follow(bool wasActive);
    void tick();
    void checkPossiblyClosed();
    QCoro::Task<> confirmOpen();

    QTimer m_timer;
    bool m_homeShown = false;
    Qt::ApplicationState m_appState = Qt::ApplicationInactive;
    bool m_confirming = false;
};

OpenOrderRefresh& openOrderRefresh();
