/*
 * Carries a payment from the printer check to the sent request, settles or reprints an earlier
 * one, and edits the customer comment that goes into the payment body. The comment edits copy the
 * state, change the copy and publish it through setState. The coroutines that wait show
 * paymentProcess meanwhile and hold a QPointer, since the notifier may be destroyed before the
 * answer comes. In onPayment the order matters: printers are checked first, then the body is built
 * and handed to m_payments.
 */
#include "checkout_notifier.h"
#include "configs/string_config.h"

#include "core/network/client_call.h"
#include "core/network/order_client.h"
#include "core/services/local_network_service.h"
#include "session/sending_keys.h"

#include <QPointer>
#include <algorithm>

namespace {

const std::vector<int> billPrinterTypes{1};

} // namespace

void CheckoutNotifier::resetComment() {
    CheckoutState next = m_state;
    next.comment.reset();
    setState(std::move(next));
}

void CheckoutNotifier::changeCommentStar(int star) {
    CheckoutState next = m_state;
    next.comment = next.comment.value_or(CommentModel{});
    next.comment->star = star;
    setState(std::move(next));
}

void CheckoutNotifier::changeCommentIdea(QString text) {
    CheckoutState next = m_state;
    next.comment = next.comment.value_or(CommentModel{});
    next.comment->textarea = std::move(text);
    setState(std::move(next));
}

// Toggles one text: with A and B ticked, a call with A leaves B, and another call with A gives B,
// A. Unticking the last text leaves an empty list, not an absent one.
void CheckoutNotifier::changeCommentCheckbox(QString text) {
    CheckoutState next = m_state;
    next.comment = next.comment.value_or(CommentModel{});
    std::vector<QString> ticked = next.comment->commentCheckbox.value_or(std::vector<QString>{});
    if (const auto found = std::find(ticked.begin(), ticked.end(), text); found != ticked.end())
        ticked.erase(found);
    else
        ticked.push_back(std::move(text));
    next.comment->commentCheckbox = std::move(ticked);
    setState(std::move(next));
}

QCoro::Task<PaymentResult> CheckoutNotifier::onPayment(OrderModel order) {
    QPointer<CheckoutNotifier> self(this);
    // Each early return below has to call this, or the event would stay at paymentProcess after
    // the attempt ended.
    const auto finish = [self] {
        if (self)
            self->updateEvent();
    };
    updateEvent(CheckoutEvent::paymentProcess);
    // The bill is copied before the first wait: the state may change meanwhile, yet the body and
    // amountPaid must describe the same bill.
    const CheckoutState bill = m_state;
    QByteArray body;
    try {
        const std::vector<IpOrderModel> printers =
            co_await OrderClient().getIpPrinterOrder(order, billPrinterTypes);
        if (printers.empty()) {
            finish();
            co_return PaymentResult{false, StringConfig::printerNotSetUp};
        }
        // One printer that does not answer ends the attempt here, before anything is handed to
        // m_payments->send.
        for (const IpOrderModel& printer : printers) {
            if (!co_await LocalNetworkService::checkPrinter(printer.ip, printer.port)) {
                finish();
                co_return PaymentResult{false, StringConfig::printerUnreachable};
            }
        }
        body = paymentBody(bill.comment, bill.createVouchers, printers, order, bill.products,
                           bill.vouchers);
    } catch (...) {
        finish();
        co_return PaymentResult{false, client_call::failureText(std::current_exception())};
    }
    if (!self)
        co_return PaymentResult{};
    std::optional<QString> newKey;
    PaymentResult result =
        co_await self->m_payments->send(order, std::move(body), std::move(newKey));
    if (self)
        self->updateEvent();
    // Paid by this press: what was on screen is what was paid.
    if (result.paid && !result.message)
        result.amountPaid = bill.totalPayment;
    co_return result;
}

bool CheckoutNotifier::hasKeptPayment(const OrderModel& order) const {
    return sending_keys::isKept(sending_kind::payment, order.id, false);
}

QCoro::Task<PaymentResult> CheckoutNotifier::settleKeptPayment(OrderModel order) {
    std::optional<PendingSending> kept;
    try {
        kept = PaymentSender::keptPayment(order);
    } catch (...) {
        co_return PaymentResult{false, client_call::failureText(std::current_exception())};
    }
    // With nothing kept there is nothing to wait for, so the event is not raised.
    if (!kept)
        co_return PaymentResult{};
    QPointer<CheckoutNotifier> self(this);
    updateEvent(CheckoutEvent::paymentProcess);
    PaymentResult result = co_await m_payments->settleKeptPayment(std::move(order), *kept);
    if (self)
        self->updateEvent();
    co_return result;
}

bool CheckoutNotifier::canReprintBill() const {
    return m_payments->canReprintBill();
}

QCoro::Task<PaymentResult> CheckoutNotifier::reprintBill(OrderModel order) {
    // Without a bill to reprint the answer is a result marked unprinted, given at once and without
    // raising the event.
    if (!m_payments->canReprintBill()) {
        PaymentResult result{true};
        result.unprinted = true;
        co_return result;
    }
    QPointer<CheckoutNotifier> self(this);
    updateEvent(CheckoutEvent::paymentProcess);
    PaymentResult result = co_await m_payments->reprintBill(std::move(order));
    if (self)
        self->updateEvent();
    co_return result;
}
