/*
 * Runs the dialogs behind the checkout buttons as coroutines that ask the waiter, check the
 * network where needed, call the notifier and show the message it returns. The notifier travels in
 * a QPointer and is tested again after waits, because the screen can close while a dialog or a
 * request is open. A fresh payment and a kept one both end in endPayment, which refreshes the
 * tables and hands a paid bill to confirmPaid. startPayment sends no new payment: it deals with
 * what must come first, then lets its caller open the rating.
 */
#include "checkout_flows.h"
#include "configs/string_config.h"

#include "configs/app_config.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"
#include "ui/dialogs/app_check.h"
#include "utils/date_input.h"

#include <QDebug>

namespace checkout_flows {

namespace {

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString cancelledMessage = QStringLiteral("Huỷ món thành công!");
const QString invalidBirthday = QStringLiteral("Dữ liệu chưa chính xác");
const QString removeCustomerQuestion = QStringLiteral("Xoá bỏ khách hàng trong hoá đơn?");
const QString applyQuestion = QStringLiteral("Áp dụng các chính sách và mã giảm giá đã chọn?");
const QString applyFirstQuestion = QStringLiteral(
    "Các ưu đãi đã chọn chưa được áp dụng vào hoá đơn.\nÁp dụng trước khi thanh toán?");
const QString appliedTitle = QStringLiteral("Xin chúc mừng!");
const QString paidTitle = QStringLiteral("Đã thanh toán");
const QString paidTable = QStringLiteral("Đã thanh toán bàn ");
const QString reprintTitle = QStringLiteral("In lại hoá đơn");
const QString billNotPrintedReprint =
    QStringLiteral("\nHoá đơn chưa in được. Bấm \"In lại hoá đơn\" để in ở máy in còn thiếu, "
                   "hoặc in hoá đơn tại quầy thu ngân.");
const QString billNotPrintedCashier =
    QStringLiteral("\nHoá đơn chưa in được: vui lòng in hoá đơn tại quầy thu ngân.");
const QString billPrinted = QStringLiteral("\nHoá đơn đã được in.");
const QString appliedMessage =
    QStringLiteral("Áp dụng chính sách & mã giảm giá thành công!\nXem giá được giảm trong hoá đơn");

ConfirmInputOptions phoneDialog() {
    ConfirmInputOptions options;
    options.title = StringConfig::findCustomer;
    options.hint = QStringLiteral("Nhập Số điện thoại");
    options.actionTitle = QStringLiteral("Kiểm tra");
    options.numberKeyboard = true;
    options.maxLineInput = 1; // Enter and the keyboard's "Xong" confirm
    return options;
}

// The code goes as typed (the server tells codes apart by case); the keyboard starts in
// capitals, as codes are printed, and changes nothing by itself.
ConfirmInputOptions couponDialog() {
    ConfirmInputOptions options;
    options.title = StringConfig::couponCode;
    options.hint = QStringLiteral("Nhập mã");
    options.actionTitle = StringConfig::apply;
    options.maxLineInput = 1;
    options.inputHints = Qt::ImhPreferUppercase | Qt::ImhNoAutoUppercase | Qt::ImhLatinOnly;
    return options;
}

// True when the server's host answers; otherwise the waiter has been told.
QCoro::Task<bool> networkUsable(QPointer<CheckoutNotifier> notifier) {
    // The callback writes to this local by reference, which holds because the co_await keeps this
    // frame alive until the check has ended.
    bool usable = false;
    auto markUsable = [&usable] { usable = true; };
    co_await checkLocalNetwork(std::move(markUsable), QPointer<QObject>(notifier.data()));
    // Also false when the screen closed during the check, so a caller that gets true can use the
    // notifier at once without testing it again.
    co_return usable&& notifier;
}

void showIfAny(const std::optional<QString>& message) {
    if (message)
        DialogService::current().showMessage(*message);
}

// The application once the waiter has agreed to it.
QCoro::Task<> applyConfirmed(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    if (!co_await networkUsable(notifier))
        co_return;
    // A refusal is shown even if the screen has closed meanwhile; the success path below needs the
    // notifier again and ends without a word when it is gone.
    const std::optional<QString> failure = co_await notifier->applyCustomerPolicy(order);
    if (failure) {
        DialogService::current().showMessage(*failure);
        co_return;
    }
    if (!notifier)
        co_return;
    // The server has already granted the discounts at this point, so a failed write to the device
    // is only logged and the waiter still gets the success message.
    try {
        notifier->savePolicyToLocal(order);
    } catch (const std::exception& e) {
        qWarning() << "discount choices not stored again:" << e.what();
    }
    DialogService::current().showMessage(appliedMessage, appliedTitle);
}

// "Đã thanh toán bàn A3: 148.500 ₫", then what else the payment said.
QString paidText(const OrderModel& order, const PaymentResult& result) {
    QString text = paidTable + order.name;
    if (result.amountPaid)
        text += QStringLiteral(": ") + AppConfig::currencyFormat(*result.amountPaid);
    if (result.message)
        text += QLatin1Char('\n') + *result.message;
    return text;
}

// The confirmation of a payment stays until the waiter taps it away. A bill that did not
// print is offered again while the server can print it under the payment's key.
QCoro::Task<> confirmPaid(QPointer<CheckoutNotifier> notifier, OrderModel order,
                          PaymentResult result) {
    const QString paid = paidText(order, result);
    QString told = paid;
    // The first outcome is kept because each reprint overwrites the result; the last lines need
    // both to tell a bill printed at once from one printed after a retry.
    const bool unprinted = result.unprinted;
    // One question and one reprint per round. The loop ends when the bill has printed, the waiter
    // closes the dialog, the screen is gone or the server can no longer reprint.
    while (result.unprinted && notifier && notifier->canReprintBill()) {
        const bool again = co_await DialogService::current().confirmAction(
            told + billNotPrintedReprint, paidTitle, reprintTitle, false, StringConfig::close);
        if (!again || !notifier)
            co_return;
        result = co_await notifier->reprintBill(order);
        // Built from the payment text each time, so the message of the latest reprint replaces the
        // one before instead of piling up under it.
        told = result.message ? paid + QLatin1Char('\n') + *result.message : paid;
    }
    // The cashier hint is added only when no message came with the result, since such a message is
    // already part of the text. A bill that printed at the first try gets neither addition.
    if (result.unprinted && !result.message)
        told += billNotPrintedCashier;
    else if (unprinted && !result.unprinted)
        told += billPrinted;
    DialogService::current().showMessage(told, paidTitle);
}

// Tells how a payment ended; a paid order has the table orders and the home state built anew
// (whether or not the screen is still there), a changed bill is loaded again. True when paid.
QCoro::Task<bool> endPayment(QPointer<CheckoutNotifier> notifier, OrderModel order,
                             PaymentResult result) {
    // The bill is loaded again before the message appears, so the waiter reads the reason over the
    // changed bill and not over the old one.
    if (result.reloadBill && notifier)
        co_await notifier->init(order);
    if (!result.paid) {
        if (result.message && notifier)
            DialogService::current().showMessage(*result.message);
        co_return false;
    }
    // These two come before the confirmation, which waits for the waiter's tap: the tables would
    // otherwise stay out of date for as long as the dialog is open.
    ordersProvider().refresh();
    orderSession().reset();
    co_await confirmPaid(notifier, order, std::move(result));
    co_return true;
}

} // namespace

std::vector<ProductCheckoutModel> linesToCancel(const CheckoutState& state) {
    std::vector<ProductCheckoutModel> lines;
    // Marks count downward from 0: a line with -2 has two dishes to cancel and is taken, a line at
    // 0 is left out.
    for (const ProductCheckoutModel& line : state.products)
        if (line.quantityCancel < 0)
            lines.push_back(line);
    return lines;
}

QCoro::Task<> cancelMarkedDishes(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                 QString reason) {
    if (!notifier)
        co_return;
    // The marked lines are copied before the wait, so a state change during the request does not
    // alter what is being sent.
    const std::vector<ProductCheckoutModel> lines = linesToCancel(notifier->state());
    const std::optional<QString> failure =
        co_await orderSession().cancelDishInOrder(reason, order, lines);
    if (!notifier)
        co_return;
    if (failure) {
        DialogService::current().showMessage(*failure);
    } else {
        DialogService::current().showDoneSnackBar(cancelledMessage);
        // This is a toggle and relies on cancellation mode being on: it clears the marks and
        // leaves the mode. After a failure it is not called, so the mode stays on.
        notifier->changeCancelDish();
    }
    co_await notifier->init(order);
}

QCoro::Task<> searchCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                             std::function<void(QString phone)> offerCreation) {
    const std::optional<QString> phone =
        co_await DialogService::current().confirmInput(phoneDialog());
    if (!phone)
        co_return;
    if (!co_await networkUsable(notifier))
        co_return;
    const std::optional<QString> failure = co_await notifier->findCustomer(*phone, order);
    // Whatever made the lookup fail, its message becomes the question of the next dialog, with
    // creating the customer as the action.
    if (!failure || !notifier)
        co_return;
    const bool create = co_await DialogService::current().confirmAction(
        *failure, StringConfig::notification, StringConfig::createCustomer);
    // Tested again because the dialog may have outlived the screen; an empty function is skipped,
    // as calling it would throw.
    if (create && notifier && offerCreation)
        offerCreation(*phone);
}

QCoro::Task<bool> confirmCreateCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                        QString phone, QString familyName, QString givenName,
                                        QString birthdayText) {
    if (!notifier)
        co_return false;
    // A true result means the date is refused. Nothing has been sent yet, and returning false
    // keeps the dialog open with the typed texts.
    if (checkInputDate(birthdayText)) {
        DialogService::current().showMessage(invalidBirthday);
        co_return false;
    }
    const std::optional<QString> failure = co_await notifier->createCustomer(
        phone.trimmed(), familyName.trimmed(), givenName.trimmed(),
        serverDateFromInput(birthdayText), order);
    if (failure) {
        DialogService::current().showMessage(*failure);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> findCreatedCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order,
                                  QString phone) {
    // Trimmed in the same way as in confirmCreateCustomer, so that the lookup uses exactly the
    // phone the customer was created with.
    const QString created = phone.trimmed();
    if (notifier)
        co_await notifier->findCustomer(created, order);
}

QCoro::Task<> resetCustomer(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    const bool confirmed = co_await DialogService::current().confirmAction(removeCustomerQuestion);
    if (!confirmed)
        co_return;
    if (!co_await networkUsable(notifier))
        co_return;
    showIfAny(co_await notifier->resetCustomer(order));
}

QCoro::Task<> addCoupon(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    // Declared outside the loop so that the refused code and its reason carry over to the next
    // round of the dialog.
    ConfirmInputOptions dialog = couponDialog();
    for (;;) {
        const std::optional<QString> code = co_await DialogService::current().confirmInput(dialog);
        if (!code)
            co_return;
        if (!co_await networkUsable(notifier))
            co_return;
        const std::optional<QString> refused = co_await notifier->addCoupon(*code, order);
        // No message means the coupon was accepted, which ends the flow just as a closed screen
        // does.
        if (!refused || !notifier)
            co_return;
        // The code stays in its field with the reason, to be corrected or given up.
        dialog.text = *code;
        dialog.error = *refused;
    }
}

QCoro::Task<> removeCoupon(QPointer<CheckoutNotifier> notifier, OrderModel order,
                           CustomerPolicyModel coupon) {
    const bool confirmed =
        co_await DialogService::current().confirmAction(StringConfig::removeCoupon);
    if (!confirmed || !notifier)
        co_return;
    // No network check here: releasing a coupon is always offered.
    showIfAny(co_await notifier->removeCoupon(coupon, order));
}

QCoro::Task<> applyDiscounts(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    const bool confirmed = co_await DialogService::current().confirmAction(applyQuestion);
    if (confirmed)
        co_await applyConfirmed(notifier, order);
}

QCoro::Task<bool> pay(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    // When this fails no payment has been sent, and false leaves the screen open for another
    // press.
    if (!co_await networkUsable(notifier))
        co_return false;
    PaymentResult result = co_await notifier->onPayment(order);
    co_return co_await endPayment(notifier, order, std::move(result));
}

QCoro::Task<PaymentStart> startPayment(QPointer<CheckoutNotifier> notifier, OrderModel order) {
    if (!notifier)
        co_return PaymentStart::handled;
    // A kept payment goes before the question about discounts: the server may already have
    // recorded it, and its repeat must go out as it was, whatever has been chosen since.
    if (notifier->hasKeptPayment(order)) {
        if (!co_await networkUsable(notifier))
            co_return PaymentStart::handled;
        PaymentResult result = co_await notifier->settleKeptPayment(order);
        const bool paid = co_await endPayment(notifier, order, std::move(result));
        // An unpaid outcome does not go on to the rating. The bill may just have been reloaded, so
        // the waiter looks at it and presses again.
        co_return paid ? PaymentStart::paid : PaymentStart::handled;
    }
    // Either answer stops this press. After applying, the waiter sees the new total first, and the
    // next press reaches the rating once no choices are waiting.
    if (choicesAwaitApplication(notifier->state())) {
        const QString noTitle;
        const bool apply = co_await DialogService::current().confirmAction(
            applyFirstQuestion, noTitle, StringConfig::apply);
        if (apply)
            co_await applyConfirmed(notifier, order);
        co_return PaymentStart::handled;
    }
    co_return PaymentStart::rate;
}

} // namespace checkout_flows
