#pragma once

// The home screen's state holder, app-wide: the selected table order and the operation in
// progress. Every change replaces the one HomeState and emits stateChanged once.

#include "home_state.h"
#include "local_storage.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

class HomeNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The operation in progress by its name ("normal", "createNewOrder", ...).
    Q_PROPERTY(QString event READ eventName NOTIFY stateChanged)
    // The processing dialog's text for the event; "" when none is shown.
    Q_PROPERTY(QString eventMessage READ eventMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasOrderSelect READ hasOrderSelect NOTIFY stateChanged)
    Q_PROPERTY(QVariant orderSelect READ orderSelectVariant NOTIFY stateChanged)
    Q_PROPERTY(int orderSelectId READ orderSelectId NOTIFY stateChanged)
    // "Bàn <name>" or "Chưa chọn đơn bàn".
    Q_PROPERTY(QString orderLabel READ orderLabel NOTIFY stateChanged)

public:
    explicit HomeNotifier(QObject* parent = nullptr);

    // QML shares the app-wide instance.
    static HomeNotifier* create(QQmlEngine*, QJSEngine*);

    const HomeState& state() const { return m_state; }
    // Back to the initial state (no order selected, event normal).
    void reset();

    void updateEvent(std::optional<HomeEvent> event = std::nullopt);
    void changeOrderSelect(std::optional<OrderModel> order);

    // Nothing when the server accepts the code, else the message to show.
    QCoro::Task<std::optional<QString>> checkCode(QString code);
    // (created order id, nothing) or (-1, message).
    QCoro::Task<std::pair<int, std::optional<QString>>> createNewOrder(std::vector<int> tableIds);
    // Also cancels the order when tableIds is empty.
    QCoro::Task<std::optional<QString>> updateOrder(std::vector<int> tableIds, OrderModel order);

    // The selection of the selected order; nothing on success, else the message to show.
    QCoro::Task<std::optional<QString>> addProductToOrder(ProductModel product);
    QCoro::Task<std::optional<QString>> removeProductInOrder(ProductModel product);
    QCoro::Task<std::optional<QString>> deleteProductInOrder(ProductModel product);

    QString eventName() const;
    QString eventMessage() const;
    bool hasOrderSelect() const { return m_state.orderSelect.has_value(); }
    QVariant orderSelectVariant() const { return rec::variant(m_state.orderSelect); }
    int orderSelectId() const { return m_state.orderSelect ? m_state.orderSelect->id : 0; }
    QString orderLabel() const;

    // For QML: a text code as typed; yields null or the message.
    Q_INVOKABLE QCoro::QmlTask checkCodeFromQml(const QString& code);

signals:
    void stateChanged();

private:
    void setState(HomeState next);
    // The selection operations share one failure text.
    template <class Change> std::optional<QString> changeSelection(Change change);

    HomeState m_state;
    const LocalStorage& m_storage;
};

// The app-wide HomeNotifier; refreshHomeProvider() returns it to its initial state.
HomeNotifier& homeProvider();
void refreshHomeProvider();
