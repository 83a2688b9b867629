#pragma once

// What the checkout screen's buttons start: the dialogs around each CheckoutNotifier
// operation, the network check in front of the server-changing ones, and the message that
// tells the waiter how it ended. Each flow ends quietly once the screen (its notifier) is gone.

#include "checkout_notifier.h"

#include <QPointer>
#include <functional>

namespace checkout_flows {

// The lines marked for cancellation, in bill order, with their negative counts.
std::vector<ProductCheckoutModel> linesToCancel(const CheckoutState& state);

// "Xác nhận" of the cancel dialog: the marked dishes go through the kitchen road with the
// reason; the bill is reloaded however it ends.
QCoro::Task<> cancelMarkedDishes(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                 QString reason);

// The section button: asks for the phone and finds the customer; when that fails, offers the
// creation, which `offerCreation` opens with the typed phone.
QCoro::Task<> searchCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                             std::function<void(QString phone)> offerCreation);
// "Xác nhận" of the creation dialog with its four texts as typed; true when the dialog closes.
QCoro::Task<bool> confirmCreateCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                        QString phone, QString familyName, QString givenName,
                                        QString birthdayText);
// After a creation: the customer is looked up under the phone it was created with, quietly.
QCoro::Task<> findCreatedCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                  QString phone);

QCoro::Task<> resetCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order);
QCoro::Task<> addCoupon(QPointer<CheckoutNotifier> notifier, OrderModel order);
QCoro::Task<> removeCoupon(QPointer<CheckoutNotifier> notifier, OrderModel order,
                           CustomerPolicyModel coupon);
// "Áp dụng".
QCoro::Task<> applyDiscounts(QPointer<CheckoutNotifier> notifier, OrderModel order);

// "Xác nhận" of the rating dialog: pays the bill after the network check. True when paid:
// the table orders and the home state are then built anew and the screen closes.
QCoro::Task<bool> pay(QPointer<CheckoutNotifier> notifier, OrderModel order);

enum class PaymentStart {
    rate,    // open the rating dialog, then pay
    handled, // something came first (a kept payment, choices to apply); the waiter was told
    paid,    // a kept payment turned out paid: the screen closes
};
// "Thanh toán": a payment of the order cut off before its answer is settled first; choices
// changed since the last application are offered to be applied first.
QCoro::Task<PaymentStart> startPayment(QPointer<CheckoutNotifier> notifier, OrderModel order);

} // namespace checkout_flows
