#include "payment_sender.h"

#include "core/network/client_call.h"
#include "core/network/client_request.h"
#include "core/network/keyed_servers.h"
#include "core/network/order_client.h"
#include "core/services/firestore_service.h"
#include "core/storages/local_storage.h"
#include "order_liveness.h"
#include "sending_keys.h"

#include <QPointer>

namespace {

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString paymentAction = QStringLiteral("payment");
constexpr int conflictStatus = 409;
// The server's refusal of a payment for an order that is paid already.
const QString alreadyPaid = QStringLiteral("Đơn bàn đã được thanh toán");
const QString keptPaymentDone = QStringLiteral("Lần thanh toán trước của đơn bàn đã hoàn tất.");
const QString reloadedToPayAgain = QStringLiteral(
    "\nHoá đơn và ưu đãi đã được tải lại, vui lòng kiểm tra rồi bấm Thanh toán lại.");
const QString payAgain =
    QStringLiteral("\nThanh toán chưa có kết quả: bấm Thanh toán để gửi lại đúng hoá đơn này.");
// A server without keys records a repeated payment again: the order's state decides instead.
const QString payAgainNoKeys = QStringLiteral(
    "\nThanh toán chưa có kết quả: bấm Thanh toán, máy sẽ hỏi máy chủ đơn bàn đã đóng chưa trước "
    "khi gửi lại.");
const QString closedSinceKeptPayment = QStringLiteral(
    "Đơn bàn đã đóng trên máy chủ: lần thanh toán trước đã được ghi nhận, không gửi lại.\n"
    "Nếu hoá đơn chưa được in, vui lòng in tại quầy thu ngân.");
const QString billNotPrinted = QStringLiteral("Đã thanh toán, hoá đơn chưa in được");
const QString reprintRefused =
    QStringLiteral("\nKhông in lại được hoá đơn: vui lòng in hoá đơn tại quầy thu ngân.");
const QString openUnknown = QStringLiteral(
    "Không kiểm tra được đơn bàn đã được thanh toán hay chưa nên chưa gửi lại thanh toán.\n"
    "Vui lòng kiểm tra kết nối rồi bấm Thanh toán lại.");

void logPayment(const QString& action, const QString& failure, const OrderModel& order) {
    ErrorLogModel log;
    log.action = action;
    log.errorMessage = failure;
    log.order = rec::encode(order);
    FirestoreService::pushErrorLogs(std::move(log));
}

// The server has recorded the payment and closed the order: it is done whatever else fails.
// What the device fails to forget belongs to an order that is never shown again, so it is
// logged for support rather than offered as a failure to pay again.
void forgetPaidOrder(const OrderModel& order) {
    try {
        const LocalStorage& storage = localStorageProvider();
        storage.inTransaction([&storage, id = order.id] {
            storage.deletePolicy(id);
            storage.deleteOrderTime(id);
            storage.deletePendingSending(sending_kind::payment, id);
        });
    } catch (...) {
        logNotRecorded(client_call::failureText(std::current_exception()), paymentAction, order);
    }
}

// How a payment that did not answer 1 or 0 ends, seen from the device.
PaymentResult failedPayment(std::exception_ptr failure, const OrderModel& order) {
    const std::optional<QString> words = client_call::serverMessage(failure);
    const bool conflict = client_call::statusOf(failure) == conflictStatus;
    if (conflict && words == alreadyPaid) {
        forgetPaidOrder(order);
        return {true, alreadyPaid, false};
    }
    if (client_call::isRefusal(failure)) {
        sending_keys::forgetQuietly(sending_kind::payment, order.id);
        if (conflict)
            return {false, words.value_or(client_call::failureText(failure)) + reloadedToPayAgain,
                    true};
        return {false, client_call::refusalText(failure), false};
    }
    // Lost, late or not understood: the key and its body stay for the next press.
    const bool keyed = keyed_servers::configuredServerHonoursKeys();
    return {false, client_call::failureText(failure) + (keyed ? payAgain : payAgainNoKeys), false};
}

} // namespace

QCoro::Task<PaymentResult> PaymentSender::send(OrderModel order, QByteArray body,
                                               std::optional<QString> keptKey) {
    QPointer<PaymentSender> self(this);
    PaymentResult result;
    try {
        const QString key = keptKey ? *keptKey
                                    : sending_keys::keepFor(sending_kind::payment, order.id,
                                                            QString::fromUtf8(body));
        try {
            const bool printed =
                co_await OrderClient().sendPayment(order, body, idempotencyHeader(key));
            forgetPaidOrder(order);
            result.paid = true;
            if (keptKey)
                result.message = keptPaymentDone;
            if (!printed) {
                logPayment(paymentAction, billNotPrinted, order);
                result.unprinted = true;
                // Under its key the server prints the recorded bill where it is missing; a
                // server without keys would take the same request as a second payment.
                if (self && keyed_servers::configuredServerHonoursKeys())
                    self->m_unprinted = PendingSending{sending_kind::payment, order.id, key,
                                                       QString::fromUtf8(body)};
            }
        } catch (...) {
            result = failedPayment(std::current_exception(), order);
        }
    } catch (...) {
        // The key could not be kept: nothing was sent.
        result.message = client_call::failureText(std::current_exception());
    }
    co_return result;
}

std::optional<PendingSending> PaymentSender::keptPayment(const OrderModel& order) {
    return localStorageProvider().getPendingSending(sending_kind::payment, order.id);
}

QCoro::Task<PaymentResult> PaymentSender::settleKeptPayment(OrderModel order, PendingSending kept) {
    QPointer<PaymentSender> self(this);
    if (!keyed_servers::configuredServerHonoursKeys()) {
        // Sent again, the payment would be recorded (and its bill printed) twice: a recorded
        // payment closes the order, so an order closed since was paid by the kept one.
        const std::optional<bool> open = co_await orderListedOpen(order);
        if (!open || !*open) {
            if (open)
                forgetPaidOrder(order);
            co_return PaymentResult{open.has_value(), open ? closedSinceKeptPayment : openUnknown};
        }
        if (!self)
            co_return PaymentResult{};
    }
    QByteArray body = kept.body.toUtf8();
    std::optional<QString> key = kept.key;
    co_return co_await self->send(order, std::move(body), std::move(key));
}

QCoro::Task<PaymentResult> PaymentSender::reprintBill(OrderModel order) {
    PaymentResult result{true};
    result.unprinted = true;
    if (!m_unprinted)
        co_return result;
    QPointer<PaymentSender> self(this);
    const PendingSending unprinted = *m_unprinted;
    try {
        const bool printed = co_await OrderClient().sendPayment(order, unprinted.body.toUtf8(),
                                                                idempotencyHeader(unprinted.key));
        result.unprinted = !printed;
        if (printed && self)
            self->m_unprinted.reset();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (client_call::isRefusal(failure)) {
            // The server no longer has the bill under that key: no press here prints it.
            result.message = client_call::refusalText(failure) + reprintRefused;
            if (self)
                self->m_unprinted.reset();
        } else {
            result.message = client_call::failureText(failure);
        }
    }
    co_return result;
}
