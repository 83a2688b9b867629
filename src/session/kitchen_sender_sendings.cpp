#include "base/json/local_date_time.h"
#include "bill_verdict.h"
#include "configs/string_config.h"
#include "core/network/client_call.h"
#include "core/network/keyed_servers.h"
#include "core/storages/local_storage.h"
#include "kitchen_sending.h"

#include <QPointer>

namespace {

constexpr int statusSending = 2;
constexpr int statusCancelling = 3;

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString sentNotPrinted = QStringLiteral("Đã gọi món, nhưng không thể in hoá đơn");
const QString cancelledNotPrinted = QStringLiteral("Đã huỷ món, nhưng không thể in hoá đơn");
const QString cancelledNotRecorded = QStringLiteral("Đã huỷ món, nhưng không lưu được trên máy");
const QString sentUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận món hay chưa: bấm \"Gọi món\" để gửi lại, món không bị gọi trùng");
// A server that does not honour keys would apply a sending again: the bill decides instead.
const QString sentUnansweredNoKeys = QStringLiteral("Chưa rõ máy chủ đã nhận món hay chưa.");
const QString dishesOnTheBill =
    QStringLiteral("Hoá đơn đã có các món này: máy chủ đã nhận, món không được gửi lại");
const QString dishesNotOnTheBill = QStringLiteral(
    "Hoá đơn chưa có các món này: máy chủ chưa nhận. Bấm \"Gọi món\" để gửi lại một lần");
const QString billUnclear =
    QStringLiteral("Không xác định được từ hoá đơn: bấm \"Gọi món\" để chọn gửi lại hay không");
const QString cancelOnTheBill =
    QStringLiteral("Hoá đơn cho thấy các món đã được huỷ: máy chủ đã nhận yêu cầu huỷ");
const QString cancelNotOnTheBill =
    QStringLiteral("Hoá đơn chưa có yêu cầu huỷ này: máy chủ chưa nhận, có thể huỷ lại");
const QString cancelUnclear = QStringLiteral(
    "Chưa rõ yêu cầu huỷ trước đã được áp dụng chưa nên chưa gửi yêu cầu mới: vui lòng xem lại "
    "hoá đơn rồi thử lại");
const QString billUnreadable = QStringLiteral(
    "Không đọc được hoá đơn của đơn bàn nên chưa gửi món (cần để biết chắc món không bị gọi "
    "trùng nếu mất phản hồi): vui lòng thử lại");
const QString keptUndecided =
    QStringLiteral("Các món vẫn chờ: bấm \"Gọi món\" khi đã xem lại hoá đơn");
const QString cancelledUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận yêu cầu huỷ hay chưa: vui lòng xem lại hoá đơn trước khi huỷ tiếp");
const QString sentNotReached = QStringLiteral(
    "Máy chủ chưa nhận được các món này: món đã về lại giỏ hàng, bấm \"Gọi món\" để gửi lại");
const QString cancelNotReached =
    QStringLiteral("Máy chủ chưa nhận được yêu cầu huỷ: món chưa bị huỷ, có thể huỷ lại");
const QString cancelSettledByBill =
    QStringLiteral("Hoá đơn cho thấy yêu cầu huỷ đang chờ đã được áp dụng");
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
    sending.portions = what.products;
    sending.total = what.total;
    sending.isNew = fromCollection;
    sending.notReached = sentNotReached;
    sending.printStatus = statusSending;
    sending.ticket.orderNote = what.note;
    sending.ticket.products = what.products;
    sending.retryDialog = sentRetryDialog;
    sending.name = StringConfig::sendOrder;
    sending.notPrinted = sentNotPrinted;
    sending.notRecorded = sentNotRecorded;
    sending.unanswered =
        keyed_servers::configuredServerHonoursKeys() ? sentUnanswered : sentUnansweredNoKeys;
    return sending;
}

// `isNew`: made by this press under a key of its own.
KitchenSending cancellation(const OrderModel& order, const std::vector<ProductCheckoutModel>& items,
                            const QString& contentCancel, const QString& key, bool isNew) {
    const LocalDateTime startedAt = LocalDateTime::now();
    KitchenSending sending;
    sending.pending = {sending_kind::cancel, order.id, key, rec::toJsonText(items)};
    for (const ProductCheckoutModel& item : items) {
        sending.printerTypes.push_back(item.printerType.value_or(0));
        sending.history.push_back({item.id, item.quantityCancel, startedAt, contentCancel});
    }
    sending.printStatus = statusCancelling;
    sending.ticket.contentCancelOrder = contentCancel;
    sending.ticket.productCheckout = items;
    sending.retryDialog = cancelledRetryDialog;
    sending.name = StringConfig::cancelDish;
    sending.notPrinted = cancelledNotPrinted;
    sending.notRecorded = cancelledNotRecorded;
    sending.unanswered = cancelledUnanswered;
    sending.isNew = isNew;
    sending.notReached = cancelNotReached;
    return sending;
}

std::vector<ProductCheckoutModel> cancelledLines(const PendingSending& kept) {
    return rec::decode<std::vector<ProductCheckoutModel>>(rec::parse(kept.body), "cancel");
}

// The order's bill lines; nothing when they cannot be read.
QCoro::Task<std::optional<std::vector<ProductCheckoutModel>>> readBill(OrderModel order) {
    try {
        const ProductCheckoutRepository answer =
            co_await OrderClient().getProductCheckout(std::move(order));
        if (!answer.data || answer.data->empty())
            co_return std::vector<ProductCheckoutModel>{};
        co_return answer.data->front().orderItem;
    } catch (...) {
        co_return std::nullopt;
    }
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
    return storeFailureText(std::current_exception());
}

} // namespace

QCoro::Task<std::optional<QString>> KitchenSender::send(OrderModel order, QString note,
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
        QPointer<KitchenSender> self(this);
        const KitchenOutcome settled = co_await settleEarlierSending(order, pending->key, *earlier);
        told.add(settled.message);
        // One sending in flight per order: the dishes collected since wait for its answer.
        if (!settled.settled || !self)
            co_return told.text();
    }
    if (products.empty())
        co_return told.text();
    // Built before the co_await: g++ 12 destroys a braced temporary in its operand twice.
    KitchenSendingModel what{products, note, total, std::nullopt};
    const bool keyed = keyed_servers::configuredServerHonoursKeys();
    if (!keyed) {
        what.billBefore = co_await readBill(order);
        // Without it a lost answer could never be judged: the dishes stay collected.
        if (!what.billBefore) {
            told.add(billUnreadable);
            co_return told.text();
        }
    }
    const QString key = newSendingKey();
    KitchenSending sending = kitchenSending(order, what, key, true);
    QPointer<KitchenSender> self(this);
    const KitchenOutcome sent = co_await sendToKitchen(order, std::move(sending));
    told.add(sent.message);
    if (!sent.unanswered || keyed || !self)
        co_return told.text();
    // Without keys a second sending would be applied again: the bill tells what happened.
    const auto now = co_await readBill(order);
    switch (sendingOnTheBill(what.billBefore, now, what.products)) {
    case BillVerdict::onTheBill: {
        if (!self)
            co_return told.text();
        const KitchenOutcome accepted = co_await self->acceptSendingFromBill(order, what, key);
        told.add(accepted.message);
        break;
    }
    case BillVerdict::notOnTheBill:
        told.add(dishesNotOnTheBill);
        break;
    case BillVerdict::unclear:
        told.add(billUnclear + QLatin1Char('\n') +
                 billComparison(what.billBefore, now, what.products));
        break;
    }
    co_return told.text();
}

QCoro::Task<KitchenOutcome> KitchenSender::settleEarlierSending(OrderModel order, QString key,
                                                                KitchenSendingModel earlier) {
    QPointer<KitchenSender> self(this);
    // A sending made while the server had shown it honours keys has no bill to judge by: it
    // goes again under its key, as it was made.
    if (!m_acceptedKeys.contains(key) && !keyed_servers::configuredServerHonoursKeys() &&
        earlier.billBefore) {
        // Sent again only when the bill shows the server never took it, or the waiter says so.
        const auto now = co_await readBill(order);
        BillVerdict verdict = sendingOnTheBill(earlier.billBefore, now, earlier.products);
        if (verdict == BillVerdict::unclear) {
            const QString comparison = billComparison(earlier.billBefore, now, earlier.products);
            if (!self)
                co_return KitchenOutcome{};
            const std::optional<bool> again = co_await self->m_questions.sendAgain(comparison);
            if (!again) {
                KitchenOutcome undecided;
                undecided.message = keptUndecided;
                co_return undecided;
            }
            verdict = *again ? BillVerdict::notOnTheBill : BillVerdict::onTheBill;
        }
        if (!self)
            co_return KitchenOutcome{};
        if (verdict == BillVerdict::onTheBill)
            co_return co_await self->acceptSendingFromBill(order, earlier, key);
        // Compared against the bill as it is now, should this answer be lost as well.
        earlier.billBefore = now;
    }
    if (!self)
        co_return KitchenOutcome{};
    if (!self->m_acceptedKeys.contains(key)) {
        KitchenSending sending = kitchenSending(order, earlier, key, false);
        co_return co_await self->sendToKitchen(order, std::move(sending));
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

QCoro::Task<KitchenOutcome>
KitchenSender::acceptSendingFromBill(OrderModel order, KitchenSendingModel what, QString key) {
    KitchenSending taken = kitchenSending(order, what, key, false);
    KitchenOutcome accepted = co_await acceptFromBill(order, std::move(taken));
    const std::optional<QString> more = accepted.message;
    accepted.message = more ? dishesOnTheBill + QLatin1Char('\n') + *more : dishesOnTheBill;
    co_return accepted;
}

QCoro::Task<CancelJudgement>
KitchenSender::judgeCancellation(OrderModel order, KitchenSending sending,
                                 std::vector<ProductCheckoutModel> items) {
    QPointer<KitchenSender> self(this);
    const auto now = co_await readBill(order);
    CancelJudgement judged{cancellationOnTheBill(items, now), std::nullopt};
    if (judged.verdict == BillVerdict::onTheBill && self) {
        const KitchenOutcome accepted = co_await self->acceptFromBill(order, std::move(sending));
        judged.message = accepted.message;
    } else if (judged.verdict == BillVerdict::notOnTheBill) {
        try {
            localStorageProvider().deletePendingSending(sending_kind::cancel, order.id);
        } catch (...) {
            logNotRecorded(client_call::failureText(std::current_exception()),
                           StringConfig::cancelDish, order);
            judged.verdict = BillVerdict::unclear;
        }
    }
    co_return judged;
}

QCoro::Task<std::optional<QString>>
KitchenSender::settleCancellationFromBill(OrderModel order,
                                          std::vector<ProductCheckoutModel> lines) {
    std::optional<PendingSending> kept;
    std::vector<ProductCheckoutModel> items;
    try {
        kept = localStorageProvider().getPendingSending(sending_kind::cancel, order.id);
        if (kept)
            items = cancelledLines(*kept);
    } catch (...) {
        co_return std::nullopt; // the next press tells what is wrong with the store
    }
    if (items.empty() || cancellationOnTheBill(items, lines) != BillVerdict::onTheBill)
        co_return std::nullopt;
    QPointer<KitchenSender> self(this);
    m_settlingFromBill.insert(order.id);
    // Its reason is known when it was made in this run.
    const QString reason = m_cancelReasons.value(kept->key, StringConfig::cancelDish);
    KitchenSending sending = cancellation(order, items, reason, kept->key, false);
    // Nobody pressed anything: no dialog; a ticket no printer took is kept on the order.
    const KitchenOutcome accepted = co_await acceptFromBill(order, std::move(sending), false);
    if (!self)
        co_return std::nullopt;
    self->m_settlingFromBill.remove(order.id);
    self->m_cancelReasons.remove(kept->key);
    co_return accepted.message ? cancelSettledByBill + QLatin1Char('\n') + *accepted.message
                               : cancelSettledByBill;
}

std::optional<QString> KitchenSender::dropWaitingCancellation(int orderId) {
    try {
        localStorageProvider().deletePendingSending(sending_kind::cancel, orderId);
    } catch (...) {
        return client_call::failureText(std::current_exception());
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> KitchenSender::cancel(QString contentCancel, OrderModel order,
                                                          std::vector<ProductCheckoutModel> items) {
    QPointer<KitchenSender> self(this);
    // The lines as the bill showed them. Once the server has applied a cancellation the bill,
    // read again, shows other lines: the same lines are the same cancellation, sent again.
    const QString body = rec::toJsonText(items);
    std::optional<PendingSending> earlier;
    try {
        earlier = localStorageProvider().getPendingSending(sending_kind::cancel, order.id);
    } catch (...) {
        co_return storeFailed(order, StringConfig::cancelDish);
    }
    const bool keyed = keyed_servers::configuredServerHonoursKeys();
    if (earlier && !keyed) {
        // Without keys the earlier one would be applied again: the bill judges it first.
        std::vector<ProductCheckoutModel> earlierItems;
        try {
            earlierItems = cancelledLines(*earlier);
        } catch (...) {
            // Only a damaged store gets here: what cannot be read must not block the order.
            logNotRecorded(client_call::failureText(std::current_exception()),
                           StringConfig::cancelDish, order);
        }
        if (earlierItems.empty()) {
            try {
                localStorageProvider().deletePendingSending(sending_kind::cancel, order.id);
            } catch (...) {
                co_return storeFailed(order, StringConfig::cancelDish);
            }
            earlier.reset();
        }
    }
    Told told;
    if (earlier && !keyed) {
        const std::vector<ProductCheckoutModel> earlierItems = cancelledLines(*earlier);
        KitchenSending judged =
            cancellation(order, earlierItems, contentCancel, earlier->key, false);
        const CancelJudgement earlierJudged =
            co_await judgeCancellation(order, std::move(judged), earlierItems);
        if (earlierJudged.verdict == BillVerdict::unclear)
            co_return cancelUnclear;
        if (earlierJudged.verdict == BillVerdict::onTheBill && earlier->body == body) {
            told.add(cancelOnTheBill);
            told.add(earlierJudged.message);
            co_return told.text();
        }
        earlier.reset();
    }
    const QString key = sendingKeyFor(earlier, body);
    if (self)
        self->m_cancelReasons.insert(key, contentCancel);
    const bool isNew = !earlier || earlier->key != key;
    KitchenSending sending = cancellation(order, items, contentCancel, key, isNew);
    KitchenSending forVerdict = sending;
    const KitchenOutcome outcome = co_await sendToKitchen(order, std::move(sending));
    if (outcome.unanswered && self && !keyed) {
        const CancelJudgement judged =
            co_await self->judgeCancellation(order, std::move(forVerdict), items);
        switch (judged.verdict) {
        case BillVerdict::onTheBill:
            told.add(cancelOnTheBill);
            break;
        case BillVerdict::notOnTheBill:
            told.add(cancelNotOnTheBill);
            break;
        case BillVerdict::unclear:
            told.add(outcome.message);
            break;
        }
        told.add(judged.message);
    } else {
        told.add(outcome.message);
    }
    co_return told.text();
}
