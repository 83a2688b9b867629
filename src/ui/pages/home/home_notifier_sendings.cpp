#include "client_call.h"
#include "kitchen_sending.h"
#include "local_date_time.h"
#include "storage_provider.h"
#include "string_config.h"

#include <QPointer>

namespace {

constexpr int statusSending = 2;
constexpr int statusCancelling = 3;

// The texts of these flows. QStringLiteral is fine inside a coroutine; g++ 12's real traps are
// in the README's Development section.
const QString sentNotPrinted = QStringLiteral("Đã gọi món, nhưng không thể in hoá đơn");
const QString cancelledNotPrinted = QStringLiteral("Đã huỷ món, nhưng không thể in hoá đơn");
const QString cancelledNotRecorded = QStringLiteral("Đã huỷ món, nhưng không lưu được trên máy");
const QString sentUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận món hay chưa: bấm \"Gọi món\" để gửi lại, món không bị gọi trùng");
const QString cancelledUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận yêu cầu huỷ hay chưa: vui lòng xem lại hoá đơn trước khi huỷ tiếp");
const RetryDialog sentRetryDialog{sentNotPrinted, QStringLiteral("Chú ý")};
const RetryDialog cancelledRetryDialog{cancelledNotPrinted, StringConfig::confirm};

// `fromCollection`: a new sending, whose dishes leave the collection as it starts.
KitchenSending kitchenSending(const OrderModel& order, const KitchenSendingModel& what,
                              const QString& key, bool fromCollection) {
    const LocalDateTime startedAt = LocalDateTime::now();
    KitchenSending sending;
    sending.pending = {sending_kind::order, order.id, key, rec::toJsonText(what)};
    for (const ProductModel& product : what.products) {
        sending.printerTypes.push_back(product.printerType.value_or(0));
        sending.history.push_back({product.id, product.numberSelecting, startedAt, what.note});
    }
    sending.request = [order, what](OrderClient& client, const HttpHeaders& keyHeader) {
        return client.processOrder(order, what.products, what.total, keyHeader);
    };
    sending.portions = what.products;
    sending.takesPortions = fromCollection;
    sending.printStatus = statusSending;
    sending.ticket.orderNote = what.note;
    sending.ticket.products = what.products;
    sending.retryDialog = sentRetryDialog;
    sending.name = StringConfig::sendOrder;
    sending.notPrinted = sentNotPrinted;
    sending.notRecorded = sentNotRecorded;
    sending.unanswered = sentUnanswered;
    return sending;
}

// What the waiter is told at the end of a press: each distinct message once, one per line.
class Told {
public:
    void add(const std::optional<QString>& message) {
        if (message && !m_lines.contains(*message))
            m_lines << *message;
    }
    std::optional<QString> text() const {
        return m_lines.isEmpty() ? std::nullopt : std::optional(m_lines.join(QLatin1Char('\n')));
    }

private:
    QStringList m_lines;
};

// Whatever went wrong in the device's store before anything was sent.
QString storeFailed(const OrderModel& order, const QString& what) {
    logNotRecorded(client_call::failureText(std::current_exception()), what, order);
    return storeFailedNotSent;
}

} // namespace

QCoro::Task<std::optional<QString>> HomeNotifier::processOrder(OrderModel order, QString note,
                                                               std::vector<ProductModel> products,
                                                               double total) {
    QPointer<HomeNotifier> self(this);
    updateEvent(HomeEvent::processOrder);
    const std::optional<QString> result =
        co_await sendCollected(std::move(order), std::move(note), std::move(products), total);
    if (self)
        self->finishOperation();
    co_return result;
}

QCoro::Task<std::optional<QString>> HomeNotifier::sendCollected(OrderModel order, QString note,
                                                                std::vector<ProductModel> products,
                                                                double total) {
    const LocalStorage& storage = localStorageProvider();
    std::optional<PendingSending> pending;
    std::optional<KitchenSendingModel> earlier;
    try {
        pending = storage.getPendingSending(sending_kind::order, order.id);
        if (pending)
            earlier = rec::fromJsonText<KitchenSendingModel>(pending->body);
    } catch (const rec::DecodeError&) {
        // Only a damaged store gets here: what cannot be read cannot be sent again, and must
        // not hold the order back for good.
        logNotRecorded(client_call::failureText(std::current_exception()), StringConfig::sendOrder,
                       order);
        try {
            storage.deletePendingSending(sending_kind::order, order.id);
        } catch (...) {
            co_return storeFailed(order, StringConfig::sendOrder);
        }
    } catch (...) {
        co_return storeFailed(order, StringConfig::sendOrder);
    }

    Told told;
    if (earlier) {
        QPointer<HomeNotifier> self(this);
        const KitchenOutcome settled = co_await settleEarlierSending(order, pending->key, *earlier);
        told.add(settled.message);
        // One sending in flight per order: the dishes collected since wait for its answer.
        if (!settled.settled || !self)
            co_return told.text();
    }
    if (products.empty())
        co_return told.text();
    // Built before the co_await: g++ 12 destroys a braced temporary in its operand twice.
    const KitchenSendingModel what{products, note, total};
    KitchenSending sending = kitchenSending(order, what, newSendingKey(), true);
    const KitchenOutcome sent = co_await sendToKitchen(order, std::move(sending));
    told.add(sent.message);
    co_return told.text();
}

QCoro::Task<KitchenOutcome> HomeNotifier::settleEarlierSending(OrderModel order, QString key,
                                                               KitchenSendingModel earlier) {
    if (!m_acceptedKeys.contains(key)) {
        KitchenSending sending = kitchenSending(order, earlier, key, false);
        co_return co_await sendToKitchen(order, std::move(sending));
    }
    // The server has it and its ticket was asked for: only the device's records are left.
    KitchenOutcome outcome;
    try {
        const LocalStorage& storage = localStorageProvider();
        if (const auto& ticket = m_acceptedKeys.value(key))
            storage.settleSending(sending_kind::order, order.id, *ticket);
        else
            storage.deletePendingSending(sending_kind::order, order.id);
        m_acceptedKeys.remove(key);
        outcome.settled = true;
    } catch (...) {
        logNotRecorded(client_call::failureText(std::current_exception()), StringConfig::sendOrder,
                       order);
        outcome.message = sentNotRecorded;
    }
    co_return outcome;
}

QCoro::Task<std::optional<QString>>
HomeNotifier::cancelDishInOrder(QString contentCancel, OrderModel order,
                                std::vector<ProductCheckoutModel> items) {
    QPointer<HomeNotifier> self(this);
    updateEvent(HomeEvent::cancelDishInOrder);
    const LocalDateTime startedAt = LocalDateTime::now();
    KitchenSending sending;
    // The lines as the bill showed them. Once the server has applied a cancellation the bill,
    // read again, shows other lines: the same lines are the same cancellation, sent again.
    const QString body = rec::toJsonText(items);
    std::optional<PendingSending> earlier;
    try {
        earlier = localStorageProvider().getPendingSending(sending_kind::cancel, order.id);
    } catch (...) {
        const QString failure = storeFailed(order, StringConfig::cancelDish);
        if (self)
            self->finishOperation();
        co_return failure;
    }
    sending.pending = {sending_kind::cancel, order.id, sendingKeyFor(earlier, body), body};
    for (const ProductCheckoutModel& item : items) {
        sending.printerTypes.push_back(item.printerType.value_or(0));
        sending.history.push_back({item.id, item.quantityCancel, startedAt, contentCancel});
    }
    sending.request = [order, items](OrderClient& client, const HttpHeaders& keyHeader) {
        return client.cancelDishInOrder(order, items, keyHeader);
    };
    sending.printStatus = statusCancelling;
    sending.ticket.contentCancelOrder = contentCancel;
    sending.ticket.productCheckout = items;
    sending.retryDialog = cancelledRetryDialog;
    sending.name = StringConfig::cancelDish;
    sending.notPrinted = cancelledNotPrinted;
    sending.notRecorded = cancelledNotRecorded;
    sending.unanswered = cancelledUnanswered;
    const KitchenOutcome outcome = co_await sendToKitchen(order, std::move(sending));
    if (self)
        self->finishOperation();
    co_return outcome.message;
}
