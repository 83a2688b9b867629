#pragma once

// The home screen's state holder, app-wide: the selected table order and the operation in
// progress. Every change replaces the one HomeState and emits stateChanged once.

#include "home_state.h"
#include "ip_order_model.h"
#include "kitchen_sending_model.h"
#include "local_storage.h"
#include "product_checkout_model.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;
struct KitchenSending;
struct KitchenOutcome;
struct CancelJudgement;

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

    const HomeState& state() const { return m_state; }
    // Back to the initial state (no order selected, event normal).
    void reset();

    void updateEvent(std::optional<HomeEvent> event = std::nullopt);
    // The closing update of an operation that changed stored or server data: event normal,
    // and the watchers are told even when the state is equal, so they read that data again.
    void finishOperation();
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

    // Sending to the kitchen and cancelling dishes (home_notifier_kitchen.cpp). Print failures
    // are put to the waiter through DialogService::current().
    //
    // The order's printers (the server is always asked for types 2 and 4) and, when none is set
    // up, one the dishes' types need does not connect or the list cannot be had, the problem
    // text. Ends with event normal.
    QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
    getPrinterBill(OrderModel order, std::vector<int> printerTypes);
    // Checks the printers, sends the collected dishes, clears the collection, prints the
    // kitchen ticket (offering retries) and records the history. Nothing, or the message.
    // A sending's key and dishes are on the device from before its request leaves until the
    // server has answered: when that answer was lost, the next call first sends the same
    // dishes again under the same key, then the dishes collected since as a sending of their own.
    QCoro::Task<std::optional<QString>>
    processOrder(OrderModel order, QString note, std::vector<ProductModel> products, double total);
    // The same for a cancellation of ordered portions (negative quantityCancel). An unanswered
    // cancellation's key is kept, and reused by the next one of the same lines.
    QCoro::Task<std::optional<QString>> cancelDishInOrder(QString contentCancel, OrderModel order,
                                                          std::vector<ProductCheckoutModel> items);

    // Asks the server again for a ticket it recorded but no printer printed, under its
    // sending's key, so only the printers that missed it print. Nothing, or the message.
    QCoro::Task<std::optional<QString>> printTicketAgain(QString key);

    // One sending per order at a time: a screen claims the order when the waiter presses and
    // gives it back when its flow ends; a claim while one runs is refused. While it is claimed
    // the order's collection cannot be changed: what is sent is what the waiter saw.
    bool claimSending(int orderId);
    void releaseSending(int orderId);

    // A bill read of the order: a cancellation still waiting for its answer that these lines
    // show applied is settled as answered (history, its ticket printed once or kept).
    void billRead(const OrderModel& order, const std::vector<ProductCheckoutModel>& lines);
    // Drops the order's waiting cancellation, which the waiter saw the bill does not show.
    // Nothing, or the message.
    std::optional<QString> dropWaitingCancellation(int orderId);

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
    // A sending or cancellation was settled or dropped outside a flow.
    void sendingsChanged();

private:
    void setState(HomeState next, bool notifyEqual = false);
    // The state with this event, the category back to all (every event change does that).
    HomeState withEvent(HomeEvent event) const;
    // getPrinterBill without its closing update: a sending keeps its dialog up throughout.
    QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
    checkPrinters(OrderModel order, std::vector<int> printerTypes);
    QCoro::Task<KitchenOutcome> sendToKitchen(OrderModel order, KitchenSending sending);
    // What follows the server's acceptance: the device's records, the ticket printed once
    // (offering retries) and kept until printed, the history. Without the sending number when
    // the acceptance was read off the bill.
    // `offerRetry`: a failed print asks the waiter; otherwise the ticket is kept at once.
    QCoro::Task<KitchenOutcome> finishAccepted(OrderModel order, KitchenSending sending,
                                               std::vector<IpOrderModel> printers,
                                               std::optional<int> timesOrder, bool offerRetry);
    // A sending the bill shows the server took although its answer was lost: settled as
    // accepted, without sending it again.
    QCoro::Task<KitchenOutcome> acceptFromBill(OrderModel order, KitchenSending sending,
                                               bool offerRetry = true);
    // The same for a kitchen sending, told as such.
    QCoro::Task<KitchenOutcome> acceptSendingFromBill(OrderModel order, KitchenSendingModel what,
                                                      QString key);
    // A cancellation whose answer was lost, judged by the bill's quantities (no keys): applied,
    // it is settled as accepted; never arrived, its pending row goes.
    QCoro::Task<CancelJudgement> judgeCancellation(OrderModel order, KitchenSending sending,
                                                   std::vector<ProductCheckoutModel> items);
    QCoro::Task<> settleCancellationFromBill(OrderModel order,
                                             std::vector<ProductCheckoutModel> lines);
    // processOrder without its event and closing update.
    QCoro::Task<std::optional<QString>>
    sendCollected(OrderModel order, QString note, std::vector<ProductModel> products, double total);
    // Settles the order's kitchen sending left pending by a lost answer, a restart or a failure
    // of the device's records: sent again under its key, or only settled when this run has its
    // answer already (a second ticket would make the kitchen cook it twice).
    QCoro::Task<KitchenOutcome> settleEarlierSending(OrderModel order, QString key,
                                                     KitchenSendingModel earlier);
    // The selection operations share one failure text.
    template <class Change> std::optional<QString> changeSelection(Change change);

    HomeState m_state;
    const LocalStorage& m_storage;
    QSet<int> m_claimedSendings;
    QSet<int> m_settlingFromBill;
    // The reason of each cancellation made in this run, by key, for its ticket and history
    // when a bill read settles it.
    QHash<QString, QString> m_cancelReasons;
    // Sendings the server accepted in this run but the device could not settle, by key, with
    // their ticket while it is still to be printed.
    QHash<QString, std::optional<PendingSending>> m_acceptedKeys;
};

// The app-wide HomeNotifier; refreshHomeProvider() returns it to its initial state.
HomeNotifier& homeProvider();
void refreshHomeProvider();
