#pragma once

// What the table-order dialogs do once the waiter confirms: check the server is reachable,
// run the HomeNotifier operation, then tell the waiter and select the resulting order. Each
// flow yields whether its dialog closes. Dialogs and the reachability check are seams, so the
// flows run without a screen.

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

class QQmlEngine;
class QJSEngine;

class HomeOrderFlows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // True when the server answers; otherwise it has shown its own message.
    using ReachabilityCheck = std::function<QCoro::Task<bool>()>;
    // The app installs the server reachability check; until then every action proceeds.
    static void setReachabilityCheck(ReachabilityCheck check);

    using QObject::QObject;
    static HomeOrderFlows* create(QQmlEngine*, QJSEngine*);

    static QCoro::Task<bool> confirmCreateOrder(std::vector<int> tableIds);
    static QCoro::Task<bool> confirmUpdateOrder(std::vector<int> tableIds);
    // Asks for confirmation first; closes the order-option dialog on success.
    static QCoro::Task<bool> cancelSelectedOrder();
    // Whether the update dialog may open; shows why not.
    static bool requireSelectedOrder();

    // For QML: table ids as numbers; each task yields the bool above.
    Q_INVOKABLE QCoro::QmlTask createOrder(const QVariantList& tableIds);
    Q_INVOKABLE QCoro::QmlTask updateOrder(const QVariantList& tableIds);
    Q_INVOKABLE QCoro::QmlTask cancelOrder();
    Q_INVOKABLE bool canUpdateOrder() { return requireSelectedOrder(); }
};
