#pragma once

// The checkout screen's state holder, made afresh with every opening of the bill: the bill
// lines with the marks of a cancellation, and the discount choices with the totals the server
// granted. Every change replaces the one CheckoutState and emits stateChanged once (and
// eventChanged when the operation in progress changed). Operations that report return
// nothing on success or the message to show; they set `event` back to normal before that.

#include "checkout_state.h"
#include "info_policy_checkout_model.h"
#include "order_model.h"

#include <QCoroTask>
#include <QObject>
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
    QCoro::Task<> resetCustomer(OrderModel order);
    QCoro::Task<std::optional<QString>> addCoupon(QString code, OrderModel order);
    QCoro::Task<std::optional<QString>> removeCoupon(CustomerPolicyModel coupon, OrderModel order);
    void onToggleCustomerPolicy(std::optional<CustomerPolicyModel> policy);
    void changePointUse(int points);
    // Has the server compute the discounts of the selection; sums them and subtracts the sum.
    QCoro::Task<std::optional<QString>> applyCustomerPolicy(OrderModel order);
    // Stores the selection for the order; throws when the store cannot be written.
    void savePolicyToLocal(const OrderModel& order) const;

    // Payment (checkout_notifier_payment.cpp): the guest's rating, then the bill printers
    // checked, the payment recorded and printed by the server, and the order's stored choices
    // and request history forgotten.
    void resetComment();
    void changeCommentStar(int star);
    void changeCommentIdea(QString text);
    // Ticks the text, or unticks it when ticked; ticking order is kept.
    void changeCommentCheckbox(QString text);
    QCoro::Task<std::optional<QString>> onPayment(OrderModel order);

    void updateEvent(CheckoutEvent event = CheckoutEvent::normal);

signals:
    void stateChanged();
    void eventChanged();

private:
    void setState(CheckoutState next);
    // The order's stored choices; a damaged stored value is logged and reported, and the bill
    // opens without them.
    std::optional<InfoPolicyCheckoutModel> storedChoices(const OrderModel& order) const;

    CheckoutState m_state;
};
