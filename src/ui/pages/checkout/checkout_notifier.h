#pragma once

// The checkout screen's state holder, made afresh with every opening of the bill: the bill
// lines with the marks of a cancellation, and the discount choices with the totals the server
// granted. Every change replaces the one CheckoutState and emits stateChanged once (and
// eventChanged when the operation in progress changed). Operations that report return
// nothing on success or the message to show; they set `event` back to normal before that.

#include "base/models/info_policy_checkout_model.h"
#include "base/models/order_model.h"
#include "checkout_state.h"
#include "session/payment_sender.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

class CheckoutNotifier : public QObject {
    Q_OBJECT

public:
    explicit CheckoutNotifier(QObject* parent = nullptr);

    const CheckoutState& state() const { return m_state; }

    // The bill and the order's stored choices, applied again; never fails (pageState shows it).
    QCoro::Task<> init(OrderModel order);
    // Enters cancellation mode, or leaves it discarding every mark.
    void changeCancelDish();
    // Marks one more dish of the line (the first equal line of the bill).
    void removeDish(const ProductCheckoutModel& line);

    // Discounts (checkout_notifier_discounts.cpp).
    QCoro::Task<std::optional<QString>> findCustomer(QString phone, OrderModel order);
    // birthday as "yyyy-MM-dd".
    QCoro::Task<std::optional<QString>> createCustomer(QString phone, QString familyName,
                                                       QString givenName, QString birthday,
                                                       OrderModel order);
    // Re-applies what is left; the message when that failed and the discounts were dropped.
    QCoro::Task<std::optional<QString>> resetCustomer(OrderModel order);
    QCoro::Task<std::optional<QString>> addCoupon(QString code, OrderModel order);
    // Re-applies what is left, as resetCustomer.
    QCoro::Task<std::optional<QString>> removeCoupon(CustomerPolicyModel coupon, OrderModel order);
    void onToggleCustomerPolicy(std::optional<CustomerPolicyModel> policy);
    // Held within 0 and the customer's points.
    void changePointUse(int points);
    // Has the server compute the discounts of the selection; sums them and subtracts the sum.
    // A failure drops the discounts granted before.
    QCoro::Task<std::optional<QString>> applyCustomerPolicy(OrderModel order);
    // Stores the selection for the order; throws when the store cannot be written.
    void savePolicyToLocal(const OrderModel& order) const;

    // Payment (checkout_notifier_payment.cpp): the guest's rating, then the bill printers
    // checked, and the payment sent by the order session's PaymentSender, which the server
    // records and prints; the order's stored choices and request history are then forgotten.
    void resetComment();
    void changeCommentStar(int star);
    void changeCommentIdea(QString text);
    // Ticks the text, or unticks it when ticked; ticking order is kept.
    void changeCommentCheckbox(QString text);
    // The payment of the bill as shown. A press whose answer was lost keeps its key and body on
    // the device; a refusal ends them; "paid already" counts as paid.
    QCoro::Task<PaymentResult> onPayment(OrderModel order);
    // A payment of the order cut off before its answer, waiting to be settled.
    bool hasKeptPayment(const OrderModel& order) const;
    // Sends that payment again, as it was and under its key, whatever changed since.
    QCoro::Task<PaymentResult> settleKeptPayment(OrderModel order);
    // A paid bill that did not print, with a server that honours keys: the payment goes again
    // under its key, and the server prints the recorded bill where it is missing.
    bool canReprintBill() const;
    QCoro::Task<PaymentResult> reprintBill(OrderModel order);

    void updateEvent(CheckoutEvent event = CheckoutEvent::normal);

signals:
    void stateChanged();
    void eventChanged();

private:
    void setState(CheckoutState next);
    // The order's stored choices; a damaged stored value is logged and reported, and the bill
    // opens without them.
    std::optional<InfoPolicyCheckoutModel> storedChoices(const OrderModel& order) const;
    // applyCustomerPolicy after the bill or the choices changed on their own: nothing when it
    // was applied or nothing is chosen, else the message that the discounts must be applied again.
    QCoro::Task<std::optional<QString>> applyAgain(OrderModel order);
    // The application, failing with `failed` and the server's reason when it gave one. A
    // refusal that may mean a coupon has gone drops the coupons the server no longer holds.
    QCoro::Task<std::optional<QString>> apply(OrderModel order, QString failed);
    // The held coupons whose codes the server no longer gives this order are dropped from
    // the choices; their names.
    QCoro::Task<QStringList> dropCouponsNoLongerHeld(OrderModel order);

    CheckoutState m_state;
    PaymentSender* m_payments;
};
