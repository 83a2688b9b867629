#pragma once

// What the home screen's frame reads and does: the app-wide HomeState as QML properties, the
// reachability check wired to the home event, the drop-down's choice of order and the
// order-option dialog's title.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The operation in progress by its name ("normal", "createNewOrder", ...).
    Q_PROPERTY(QString event READ event NOTIFY homeStateChanged)
    // The processing dialog's text for the event; "" when none is shown.
    Q_PROPERTY(QString eventMessage READ eventMessage NOTIFY homeStateChanged)
    Q_PROPERTY(bool hasOrderSelect READ hasOrderSelect NOTIFY homeStateChanged)
    Q_PROPERTY(int orderSelectId READ orderSelectId NOTIFY homeStateChanged)
    // "Bàn <name>" or "Chưa chọn đơn bàn".
    Q_PROPERTY(QString orderLabel READ orderLabel NOTIFY homeStateChanged)
    // The orders with a kitchen sending or cancellation waiting for the server's answer.
    Q_PROPERTY(QVariantList waitingOrderIds READ waitingOrderIds NOTIFY waitingOrdersChanged)

public:
    // Follows the app-wide HomeNotifier.
    explicit HomeViewModel(QObject* parent = nullptr);

    static QString event();
    static QString eventMessage();
    static bool hasOrderSelect();
    static int orderSelectId();
    static QString orderLabel();
    QVariantList waitingOrderIds() const { return m_waitingOrderIds; }

    // The home screen is shown: its side of the reachability check is installed.
    Q_INVOKABLE static void homeOpened();
    // The home screen is gone: what it installed goes with it, so a check run by another
    // screen (the login) no longer touches the home state and its shared values.
    Q_INVOKABLE static void homeClosed();
    // The drop-down's choice: the listed open order with this id becomes the selected one.
    Q_INVOKABLE static void selectOrder(int orderId);

    // "Đơn bàn " and the stored order type's name in capitals.
    Q_INVOKABLE static QString orderOptionTitle();

    // The mark of an order waiting for the server, as the footer and the order list show it.
    Q_INVOKABLE static QString waitingMark() { return QStringLiteral("đang chờ máy chủ"); }

signals:
    void homeStateChanged();
    void waitingOrdersChanged();

private:
    void readWaitingOrders();

    QVariantList m_waitingOrderIds;
};

// While a reachability check runs the home event is checkLocalNetwork, and the table-order
// flows check the server through it. Safe to call more than once.
void installHomeNetworkCheck();
void removeHomeNetworkCheck();

// checkLocalNetwork as a yes/no: true when the server answered; otherwise the waiter has
// seen the network message.
QCoro::Task<bool> serverReachableFromHome();
