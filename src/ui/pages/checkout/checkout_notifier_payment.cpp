#include "checkout_notifier.h"

#include "client_call.h"
#include "client_request.h"
#include "local_network_service.h"
#include "order_client.h"
#include "storage_provider.h"

#include <QPointer>
#include <algorithm>

namespace {

// Texts live out here: g++ 12 cannot build QStringLiteral inside a coroutine.
const QString noBillPrinter = QStringLiteral("Máy in chưa được thiếp lập");
const QString billPrinterUnreachable =
    QStringLiteral("Không kết nối được máy in\nVui lòng kiểm tra lại!");
const QString paymentAction = QStringLiteral("payment");
const std::vector<int> billPrinterTypes{1};

// The key of one payment of this bill. A press cut off before its answer (lost connection,
// app closed) left its key with the body on the device: the same bill paid again reuses it,
// so the server records and prints it once. Stored before the request leaves.
HttpHeaders paymentKey(int orderId, const QByteArray& body) {
    const LocalStorage& storage = localStorageProvider();
    const QString text = QString::fromUtf8(body);
    const QString key =
        sendingKeyFor(storage.getPendingSending(sending_kind::payment, orderId), text);
    storage.putPendingSending({sending_kind::payment, orderId, key, text});
    return idempotencyHeader(key);
}

void forgetKey(int orderId) {
    try {
        localStorageProvider().deletePendingSending(sending_kind::payment, orderId);
    } catch (...) {
        // A key left behind is harmless: the server keeps no key it refused.
    }
}

void logNotForgotten(const QString& failure, const OrderModel& order) {
    ErrorLogModel log;
    log.action = paymentAction + QStringLiteral(" - lưu trên máy");
    log.errorMessage = failure;
    log.order = rec::encode(order);
    FirestoreService::pushErrorLogs(std::move(log));
}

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

QCoro::Task<std::optional<QString>> CheckoutNotifier::onPayment(OrderModel order) {
    QPointer<CheckoutNotifier> self(this);
    const auto finish = [self] {
        if (self)
            self->updateEvent();
    };
    updateEvent(CheckoutEvent::paymentProcess);
    const CheckoutState bill = m_state;
    try {
        const std::vector<IpOrderModel> printers =
            co_await OrderClient().getIpPrinterOrder(order, billPrinterTypes);
        if (printers.empty()) {
            finish();
            co_return noBillPrinter;
        }
        for (const IpOrderModel& printer : printers) {
            if (!co_await LocalNetworkService::checkPrinter(printer.ip, printer.port)) {
                finish();
                co_return billPrinterUnreachable;
            }
        }
        const HttpHeaders key =
            paymentKey(order.id, paymentBody(bill.comment, bill.createVouchers, printers, order,
                                             bill.products, bill.vouchers));
        try {
            co_await OrderClient().payment(bill.comment, bill.createVouchers, printers, order,
                                           bill.products, bill.vouchers, key);
        } catch (...) {
            // A refusal ends the key; a lost or late answer keeps it for the next press.
            if (client_call::isRefusal(std::current_exception()))
                forgetKey(order.id);
            throw;
        }
    } catch (...) {
        finish();
        co_return client_call::failureText(std::current_exception());
    }
    finish();

    // The server has recorded the payment and closed the order: it is done whatever else
    // fails. What the device fails to forget belongs to an order that is never shown again, so
    // it is logged for support rather than offered as a failure to pay again.
    try {
        const LocalStorage& storage = localStorageProvider();
        storage.inTransaction([&storage, id = order.id] {
            storage.deletePolicy(id);
            storage.deleteOrderTime(id);
            storage.deletePendingSending(sending_kind::payment, id);
        });
    } catch (...) {
        logNotForgotten(client_call::failureText(std::current_exception()), order);
    }
    co_return std::nullopt;
}
