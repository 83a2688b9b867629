#pragma once

// The home screen's state holder: publishes the order session's HomeState (the selected table
// order and the operation in progress) to QML, and runs the table-order operations of the
// home screen's dialogs. The ordering operations are the session's, under their names here.

#include "session/order_session.h"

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
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit HomeNotifier(QObject* parent);

    // QML shares the app-wide instance.
    static HomeNotifier* create(QQmlEngine*, QJSEngine*);

    const HomeState& state() const { return m_session.state(); }
    // Back to the initial state (no order selected, event normal).
    void reset() { m_session.reset(); }

    void updateEvent(std::optional<HomeEvent> event = std::nullopt) {
        m_session.updateEvent(event);
    }
    void finishOperation() { m_session.finishOperation(); }
    void changeOrderSelect(std::optional<OrderModel> order) {
        m_session.changeOrderSelect(std::move(order));
    }

    // Nothing when the server accepts the code, else the message to show.
    QCoro::Task<std::optional<QString>> checkCode(QString code);
    // (created order id, nothing) or (-1, message).
    QCoro::Task<std::pair<int, std::optional<QString>>> createNewOrder(std::vector<int> tableIds);
    // Also cancels the order when tableIds is empty.
    QCoro::Task<std::optional<QString>> updateOrder(std::vector<int> tableIds, OrderModel order);

    // The order session's operations (order_session.h).
    QCoro::Task<std::optional<QString>> addProductToOrder(ProductModel product);
    QCoro::Task<std::optional<QString>> removeProductInOrder(ProductModel product);
    QCoro::Task<std::optional<QString>> deleteProductInOrder(ProductModel product);
    QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
    getPrinterBill(OrderModel order, std::vector<int> printerTypes) {
        return m_session.getPrinterBill(std::move(order), std::move(printerTypes));
    }
    QCoro::Task<std::optional<QString>>
    processOrder(OrderModel order, QString note, std::vector<ProductModel> products, double total) {
        return m_session.processOrder(std::move(order), std::move(note), std::move(products),
                                      total);
    }
    QCoro::Task<std::optional<QString>> cancelDishInOrder(QString contentCancel, OrderModel order,
                                                          std::vector<ProductCheckoutModel> items) {
        return m_session.cancelDishInOrder(std::move(contentCancel), std::move(order),
                                           std::move(items));
    }
    QCoro::Task<std::optional<QString>> printTicketAgain(QString key) {
        return m_session.printTicketAgain(std::move(key));
    }
    bool claimSending(int orderId) { return m_session.claimSending(orderId); }
    void releaseSending(int orderId) { m_session.releaseSending(orderId); }
    void billRead(const OrderModel& order, const std::vector<ProductCheckoutModel>& lines) {
        m_session.billRead(order, lines);
    }
    std::optional<QString> dropWaitingCancellation(int orderId) {
        return m_session.dropWaitingCancellation(orderId);
    }

    QString eventName() const;
    QString eventMessage() const;
    bool hasOrderSelect() const { return state().orderSelect.has_value(); }
    QVariant orderSelectVariant() const { return rec::variant(state().orderSelect); }
    int orderSelectId() const { return state().orderSelect ? state().orderSelect->id : 0; }
    QString orderLabel() const;

    // For QML: a text code as typed; yields null or the message.
    Q_INVOKABLE QCoro::QmlTask checkCodeFromQml(const QString& code);

signals:
    // The session's signals, passed on.
    void stateChanged();
    void sendingsChanged();

private:
    OrderSession& m_session;
};

// The app-wide HomeNotifier; refreshHomeProvider() returns it to its initial state.
HomeNotifier& homeProvider();
void refreshHomeProvider();
