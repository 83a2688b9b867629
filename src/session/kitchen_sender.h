#pragma once

// Sending collected dishes to the kitchen and cancelling ordered ones, with their keys, the
// tickets printed once and kept until printed, and the bill read when a server without keys
// lost an answer. It asks the waiter only through SendingQuestions; the order session runs it
// and raises the processing dialog around it.

#include "base/models/ip_order_model.h"
#include "base/models/kitchen_sending_model.h"
#include "base/models/order_model.h"
#include "base/models/pending_sending.h"
#include "base/models/product_checkout_model.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct KitchenSending;
struct KitchenOutcome;
struct CancelJudgement;
struct PrintOutcome;

// The question put to the waiter when a ticket did not print.
struct RetryDialog {
    QString message;
    QString title;
};

// What the sender asks the waiter in the middle of a flow.
class SendingQuestions {
public:
    virtual ~SendingQuestions() = default;
    // A ticket did not print: true to try again, false to print later.
    virtual QCoro::Task<bool> retryPrint(RetryDialog dialog) = 0;
    // A lost answer the bill cannot judge (`comparison` shows why): true to send again, false
    // when the dishes are on the bill, nothing to decide later.
    virtual QCoro::Task<std::optional<bool>> sendAgain(QString comparison) = 0;
};

class KitchenSender : public QObject {
    Q_OBJECT

public:
    KitchenSender(SendingQuestions& questions, QObject* parent);

    // The order's printers (the server is always asked for types 2 and 4) and, when none is set
    // up, one the dishes' types need does not connect or the list cannot be had, the problem.
    QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
    checkPrinters(OrderModel order, std::vector<int> printerTypes);
    // Checks the printers, sends the collected dishes, takes them out of the collection, prints
    // the kitchen ticket (offering retries) and records the history. Nothing, or the message.
    // A sending's key and dishes are on the device from before its request leaves until the
    // server has answered: when that answer was lost, the next call first sends the same
    // dishes again under the same key, then the dishes collected since as a sending of their own.
    QCoro::Task<std::optional<QString>> send(OrderModel order, QString note,
                                             std::vector<ProductModel> products, double total);
    // The same for a cancellation of ordered portions (negative quantityCancel). An unanswered
    // cancellation's key is kept, and reused by the next one of the same lines.
    QCoro::Task<std::optional<QString>> cancel(QString contentCancel, OrderModel order,
                                               std::vector<ProductCheckoutModel> items);
    // Asks the server again for a ticket it recorded but no printer printed, under its
    // sending's key, so only the printers that missed it print. Nothing, or the message.
    QCoro::Task<std::optional<QString>> printAgain(QString key);

    // The order's waiting cancellation, when these bill lines show it applied, settled as
    // answered (history, its ticket printed once or kept). What the waiter is told, or nothing
    // when nothing was settled.
    QCoro::Task<std::optional<QString>>
    settleCancellationFromBill(OrderModel order, std::vector<ProductCheckoutModel> lines);
    // A bill read is settling the order's cancellation.
    bool settlingFromBill(int orderId) const { return m_settlingFromBill.contains(orderId); }
    // Drops the order's waiting cancellation. Nothing, or the message.
    std::optional<QString> dropWaitingCancellation(int orderId);

private:
    QCoro::Task<KitchenOutcome> sendToKitchen(OrderModel order, KitchenSending sending);
    // What follows the server's acceptance: the device's records, the ticket printed once
    // (offering retries) and kept until printed, the history. Without the sending number when
    // the acceptance was read off the bill.
    // `offerRetry`: a failed print asks the waiter; otherwise the ticket is kept at once.
    QCoro::Task<KitchenOutcome> finishAccepted(OrderModel order, KitchenSending sending,
                                               std::vector<IpOrderModel> printers,
                                               std::optional<int> timesOrder, bool offerRetry);
    // Prints until the server prints or the waiter chooses to print later; without
    // `offerRetry` (nobody pressed anything) a failed print is left for "In lại phiếu" at once.
    QCoro::Task<PrintOutcome> printWithRetries(std::function<QCoro::Task<bool>()> print,
                                               RetryDialog dialog, bool offerRetry);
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
    // Settles the order's kitchen sending left pending by a lost answer, a restart or a failure
    // of the device's records: sent again under its key, or only settled when this run has its
    // answer already (a second ticket would make the kitchen cook it twice).
    QCoro::Task<KitchenOutcome> settleEarlierSending(OrderModel order, QString key,
                                                     KitchenSendingModel earlier);
    SendingQuestions& m_questions;
    QSet<int> m_settlingFromBill;
    // The reason of each cancellation made in this run, by key, for its ticket and history
    // when a bill read settles it.
    QHash<QString, QString> m_cancelReasons;
    // Sendings the server accepted in this run but the device could not settle, by key, with
    // their ticket while it is still to be printed.
    QHash<QString, std::optional<PendingSending>> m_acceptedKeys;
};
