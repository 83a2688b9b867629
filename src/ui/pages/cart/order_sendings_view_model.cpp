/*
 * Reads the local store for the selected order's kept sendings and unprinted tickets, and turns
 * them into rows and flags. reload() rebuilds them from nothing on each signal from the session,
 * the selection or the bill lines, so no row of one order stays for the next. A kept cancellation
 * is also compared with the bill last read, which decides whether it may be dropped. The two
 * actions are coroutines working through the order session; they hold this object by QPointer, as
 * it may be gone before they end.
 */
#include "order_sendings_view_model.h"

#include "base/models/kitchen_sending_model.h"
#include "base/models/unprinted_ticket_model.h"
#include "core/network/keyed_servers.h"
#include "core/storages/local_storage.h"
#include "session/bill_lines_freshness.h"
#include "session/bill_verdict.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"

#include <QPointer>
#include <algorithm>

namespace {

const QString printedMessage = QStringLiteral("Đã in lại phiếu");
const QString dropQuestion = QStringLiteral(
    "Hoá đơn cho thấy yêu cầu huỷ đang chờ chưa được áp dụng. Bỏ yêu cầu này? Món trên hoá "
    "đơn giữ nguyên; nếu vẫn cần huỷ, hãy huỷ lại từ hoá đơn.");
const QString dropTitle = QStringLiteral("Bỏ yêu cầu huỷ");

// The lines of the selected order's last bill read, when it is current.
std::optional<std::vector<ProductCheckoutModel>> currentBill(int orderId) {
    const auto& lines = productCheckoutProvider();
    // The lines must be both current and of this very order; otherwise the caller gets nothing and
    // treats the bill as unknown.
    if (!lines.hasData() || !billLinesFreshness().current() ||
        !billLinesFreshness().holdsLinesOf(orderId))
        return std::nullopt;
    return *lines.value();
}

QVariantMap line(const QString& name, const QString& quantity) {
    return {{QStringLiteral("name"), name}, {QStringLiteral("quantity"), quantity}};
}

QString nameOf(const ProductModel& p) {
    return p.name.value_or(QString());
}

QString nameOf(const ProductCheckoutModel& l) {
    return l.name;
}

template <class Line>
QString summary(const std::vector<Line>& lines, int (*portions)(const Line&)) {
    // The sign is dropped, so a quantity of -2 reads as "2 × name". The name is filled in last, so
    // a "%1" inside it is not taken for a placeholder.
    QStringList parts;
    for (const Line& l : lines)
        parts << QStringLiteral("%1 × %2").arg(std::abs(portions(l))).arg(nameOf(l));
    return parts.join(QStringLiteral(", "));
}

int selected(const ProductModel& p) {
    return p.numberSelecting;
}

int cancelled(const ProductCheckoutModel& l) {
    return l.quantityCancel;
}

bool hasDish(const UnprintedTicketModel& ticket, int productId) {
    // Generic because the two lists hold different types; a list the ticket does not have counts
    // as no match.
    const auto has = [productId](const auto& lines) {
        return lines && std::any_of(lines->begin(), lines->end(),
                                    [productId](const auto& l) { return l.id == productId; });
    };
    return has(ticket.products) || has(ticket.productCheckout);
}

QVariantMap ticketRow(const QString& key, const UnprintedTicketModel& ticket) {
    // The presence of the checkout list alone makes it a cancel ticket, even when that list is
    // empty.
    const bool cancel = ticket.productCheckout.has_value();
    const QString title = (cancel ? QStringLiteral("Phiếu huỷ món chưa in · %1")
                                  : QStringLiteral("Phiếu gọi món chưa in · %1"))
                              .arg(ticket.time.dateTime.toString(QStringLiteral("HH:mm:ss")));
    const QString lines =
        cancel ? summary(*ticket.productCheckout, &cancelled)
               : summary(ticket.products.value_or(std::vector<ProductModel>{}), &selected);
    // The key goes with the row because printAgain() finds the ticket by it.
    return {{QStringLiteral("key"), key},
            {QStringLiteral("title"), title},
            {QStringLiteral("summary"), lines}};
}

} // namespace

OrderSendingsViewModel::OrderSendingsViewModel(QObject* parent)
    : QObject(parent) {
    // Every flow on the order ends with the home state's closing update.
    connect(&orderSession(), &OrderSession::stateChanged, this, &OrderSendingsViewModel::reload);
    connect(&orderSession(), &OrderSession::sendingsChanged, this, &OrderSendingsViewModel::reload);
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &OrderSendingsViewModel::reload);
    // A newly read bill can change whether a waiting cancellation may be dropped, even when the
    // store is unchanged.
    connect(&productCheckoutProvider(), &AsyncValue::changed, this,
            &OrderSendingsViewModel::reload);
    reload();
}

void OrderSendingsViewModel::setProductId(int productId) {
    if (productId == m_productId)
        return;
    m_productId = productId;
    reload();
}

void OrderSendingsViewModel::reload() {
    // Everything is cleared first, so with no order selected the view ends up empty instead of
    // keeping old rows.
    m_waitingLines.clear();
    m_unprinted.clear();
    m_waitingSending = m_waitingCancel = m_cancelDroppable = false;
    m_error.clear();
    const auto& order = orderSession().state().orderSelect;
    if (order) {
        // Reading the store and decoding a kept body can both throw. Rows gathered before the
        // throw stay, and the error text is shown beside them.
        try {
            const LocalStorage& storage = localStorageProvider();
            for (const PendingSending& kept : storage.getPendingSendings(order->id)) {
                if (kept.kind == sending_kind::order) {
                    m_waitingSending = true;
                    const auto sending = rec::fromJsonText<KitchenSendingModel>(kept.body);
                    for (const ProductModel& p : sending.products)
                        m_waitingLines
                            << line(nameOf(p), QStringLiteral("x %1").arg(p.numberSelecting));
                } else if (kept.kind == sending_kind::cancel) {
                    m_waitingCancel = true;
                    const auto lines = rec::decode<std::vector<ProductCheckoutModel>>(
                        rec::parse(kept.body), "cancel");
                    for (const ProductCheckoutModel& l : lines)
                        m_waitingLines << line(
                            l.name, QStringLiteral("Huỷ %1").arg(std::abs(l.quantityCancel)));
                    const auto bill = currentBill(order->id);
                    // Droppable only when a current bill is at hand and the verdict is anything
                    // but onTheBill. With no such bill it stays false: not knowing is no ground
                    // for dropping the request.
                    m_cancelDroppable =
                        bill && cancellationOnTheBill(lines, bill) != BillVerdict::onTheBill;
                }
            }
            for (const PendingSending& kept : storage.getUnprintedTickets(order->id)) {
                const auto ticket = rec::fromJsonText<UnprintedTicketModel>(kept.body);
                // Product 0 means no filter. With product 7, only tickets holding dish 7 are
                // listed; the waiting lines above are not filtered and cover the whole order.
                if (m_productId == 0 || hasDish(ticket, m_productId))
                    m_unprinted << ticketRow(kept.key, ticket);
            }
        } catch (const std::exception& e) {
            m_error = QString::fromUtf8(e.what());
        }
    }
    // Emitted on every path, also after an error or with no order, since the fields were cleared
    // in any case.
    emit changed();
}

bool OrderSendingsViewModel::serverHonoursKeys() {
    return keyed_servers::configuredServerHonoursKeys();
}

QCoro::QmlTask OrderSendingsViewModel::dropWaitingCancel() {
    // The pointer is a parameter, not a capture, so it lives in the coroutine's frame while the
    // dialog is open.
    return [](QPointer<OrderSendingsViewModel> self) -> QCoro::Task<> {
        const bool drop = co_await DialogService::current().confirmAction(
            dropQuestion, dropTitle, dropTitle, false, QStringLiteral("Giữ lại"));
        // Looked up after the answer, not before: the view may have closed or the order been
        // deselected meanwhile, and then nothing is dropped.
        const auto& order = orderSession().state().orderSelect;
        if (!drop || !self || !order)
            co_return;
        if (const auto failure = orderSession().dropWaitingCancellation(order->id))
            DialogService::current().showMessage(*failure);
    }(this);
}

QCoro::QmlTask OrderSendingsViewModel::printAgain(const QString& key) {
    // The key is taken by value, since the caller's string may be gone once the coroutine
    // suspends.
    return [](QPointer<OrderSendingsViewModel> self, QString key) -> QCoro::Task<> {
        const std::optional<QString> failure = co_await orderSession().printTicketAgain(key);
        if (failure)
            DialogService::current().showMessage(*failure);
        else
            DialogService::current().showDoneSnackBar(printedMessage);
        // Reloads after success and failure alike. The outcome is told even when the view is gone;
        // only this step needs it.
        if (self)
            self->reload();
    }(this, key);
}
