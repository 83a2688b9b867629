#pragma once

// Sends the payment of an order's bill under its key and settles it on the device. A press
// whose answer was lost keeps its key and body on the device (sending_keys.h); a refusal ends
// them; "paid already" counts as paid. The checkout screen raises its processing dialog around
// each call.

#include "base/models/order_model.h"
#include "base/models/pending_sending.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <optional>

// How a payment ended.
struct PaymentResult {
    // The server holds the order as paid: its stored data is forgotten and the bill closes.
    bool paid = false;
    // What to tell the waiter; nothing after a plain successful payment.
    std::optional<QString> message;
    // The server found the bill or its discounts changed: they are to be loaded again.
    bool reloadBill = false;
    // Paid, and a bill printer did not take the bill (the server answered 0).
    bool unprinted = false;
    // The amount this press paid, as the bill showed it.
    std::optional<double> amountPaid;
};

class PaymentSender : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Sends a payment body under the kept key, or under a key kept from now on.
    QCoro::Task<PaymentResult> send(OrderModel order, QByteArray body,
                                    std::optional<QString> keptKey);
    // The payment of the order cut off before its answer; throws when the store cannot be read.
    static std::optional<PendingSending> keptPayment(const OrderModel& order);
    // Sends that payment again, as it was and under its key. A server without keys would
    // record it twice: the open orders decide instead.
    QCoro::Task<PaymentResult> settleKeptPayment(OrderModel order, PendingSending kept);
    // A paid bill that did not print, with a server that honours keys: the payment goes again
    // under its key, and the server prints the recorded bill where it is missing.
    bool canReprintBill() const { return m_unprinted.has_value(); }
    QCoro::Task<PaymentResult> reprintBill(OrderModel order);

private:
    // The payment whose bill did not print, while it can be printed again.
    std::optional<PendingSending> m_unprinted;
};
