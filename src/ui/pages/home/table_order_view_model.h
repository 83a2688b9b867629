#pragma once

// The table-order dialogs' C++ side for QML: create, update and cancel the selected order
// (home_order_flows.h).

#include <QCoroQmlTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class TableOrderViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static TableOrderViewModel* create(QQmlEngine*, QJSEngine*);

    // Table ids as numbers; each task yields whether the dialog closes.
    Q_INVOKABLE QCoro::QmlTask createOrder(const QVariantList& tableIds);
    Q_INVOKABLE QCoro::QmlTask updateOrder(const QVariantList& tableIds);
    Q_INVOKABLE QCoro::QmlTask cancelOrder();
    Q_INVOKABLE bool canUpdateOrder();
};
