/*
 * Keeps the selected order and the running event in one HomeState, writes cart edits to the
 * device's store and hands sendings, cancellations and reprints to KitchenSender. Those three
 * flows set an event, wait for the sender, then put the event back to normal, provided the session
 * still exists. Orders claimed for sending refuse cart edits until they are released. A bill read
 * while no flow runs may settle a waiting cancellation in the background. The sender comes back to
 * the session when only the waiter can decide whether dishes go again.
 */
#include "order_session.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "dialog_service.h"

#include <QPointer>

namespace {

const QString sendingRuns =
    QStringLiteral("Đang gửi món của đơn bàn này: vui lòng chờ xong rồi sửa giỏ hàng");
const QString retryAction = QStringLiteral("Thử in lại");
const QString laterAction = QStringLiteral("Để sau");
const QString unclearTitle = QStringLiteral("Món đã lên hoá đơn chưa?");
const QString unclearQuestion =
    QStringLiteral("Không rõ máy chủ đã nhận các món đang chờ hay chưa. Hoá đơn cho thấy:");
const QString sendAgainAction = QStringLiteral("Gửi lại");
const QString onTheBillAction = QStringLiteral("Đã có trên hoá đơn");
const QString onTheBillQuestion =
    QStringLiteral("Xác nhận các món đã có trên hoá đơn? Máy sẽ không gửi lại các món này.");
const QString decideLaterAction = QStringLiteral("Để sau");
const QString cancelDropped = QStringLiteral("Đã bỏ yêu cầu huỷ đang chờ");

} // namespace

OrderSession::OrderSession(QObject* parent)
    : QObject(parent)
    , m_storage(localStorageProvider())
    , m_sender(new KitchenSender(*this, this)) {}

// An equal state is dropped without a signal unless `notifyEqual` is set. The new state is stored
// before the signal, so slots that read the session see it.
void OrderSession::setState(HomeState next, bool notifyEqual) {
    if (next == m_state && !notifyEqual)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

// Claims are kept apart from the state: an order claimed for sending stays claimed after a reset.
void OrderSession::reset() {
    setState(HomeState{});
}

void OrderSession::updateEvent(std::optional<HomeEvent> event) {
    HomeState next = m_state;
    next.event = event.value_or(HomeEvent::normal);
    setState(std::move(next));
}

// Signals even when nothing changed: getPrinterBill() may already have set the event to normal
// while the flow ran, and listeners must still hear that it ended.
void OrderSession::finishOperation() {
    HomeState next = m_state;
    next.event = HomeEvent::normal;
    setState(std::move(next), true);
}

void OrderSession::changeOrderSelect(std::optional<OrderModel> order) {
    HomeState next = m_state;
    next.orderSelect = std::move(order);
    setState(std::move(next));
}

// False when the order is already claimed; whoever gets true must call releaseSending(), or the
// order's cart stays locked. Claims are per order: with 7 claimed, 8 can still be claimed.
bool OrderSession::claimSending(int orderId) {
    if (m_claimedSendings.contains(orderId))
        return false;
    m_claimedSendings.insert(orderId);
    return true;
}

void OrderSession::releaseSending(int orderId) {
    m_claimedSendings.remove(orderId);
}

// Runs `change` with the selected order's id and returns nothing on success, otherwise the text to
// show. Exceptions from the store end here as a text, so callers need no try block.
template <class Change> std::optional<QString> OrderSession::changeSelection(Change change) {
    try {
        if (!m_state.orderSelect)
            return StringConfig::somethingWentWrong;
        // The dishes being sent were read at the press: what is sent is what was shown.
        if (m_claimedSendings.contains(m_state.orderSelect->id))
            return sendingRuns;
        change(m_state.orderSelect->id);
        return std::nullopt;
    } catch (...) {
        return StringConfig::somethingWentWrong;
    }
}

std::optional<QString> OrderSession::addProductToOrder(const ProductModel& product) {
    // Checked here first for its own text: changeSelection() would answer a missing selection with
    // the general error.
    if (!m_state.orderSelect)
        return StringConfig::noOrderSelected;
    return changeSelection(
        [&](int orderId) { m_storage.updateProductsSelecting(orderId, product); });
}

std::optional<QString> OrderSession::removeProductInOrder(const ProductModel& product) {
    return changeSelection(
        [&](int orderId) { m_storage.removeProductsSelecting(orderId, product); });
}

std::optional<QString> OrderSession::deleteProductInOrder(const ProductModel& product) {
    return changeSelection(
        [&](int orderId) { m_storage.deleteProductsSelecting(orderId, product); });
}

QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
OrderSession::getPrinterBill(OrderModel order, std::vector<int> printerTypes) {
    // The session may be destroyed during the wait. The result lives in the coroutine's frame, so
    // it can be returned even then.
    QPointer<OrderSession> self(this);
    auto result = co_await m_sender->checkPrinters(std::move(order), std::move(printerTypes));
    if (self)
        self->updateEvent();
    co_return result;
}

QCoro::Task<std::optional<QString>> OrderSession::processOrder(OrderModel order, QString note,
                                                               std::vector<ProductModel> products,
                                                               double total) {
    QPointer<OrderSession> self(this);
    // Set before the first wait: from here until finishOperation(), billRead() leaves waiting
    // cancellations alone.
    updateEvent(HomeEvent::processOrder);
    const std::optional<QString> result =
        co_await m_sender->send(std::move(order), std::move(note), std::move(products), total);
    if (self)
        self->finishOperation();
    co_return result;
}

QCoro::Task<std::optional<QString>>
OrderSession::cancelDishInOrder(QString contentCancel, OrderModel order,
                                std::vector<ProductCheckoutModel> items) {
    QPointer<OrderSession> self(this);
    updateEvent(HomeEvent::cancelDishInOrder);
    const std::optional<QString> result =
        co_await m_sender->cancel(std::move(contentCancel), std::move(order), std::move(items));
    if (self)
        self->finishOperation();
    co_return result;
}

QCoro::Task<std::optional<QString>> OrderSession::printTicketAgain(QString key) {
    QPointer<OrderSession> self(this);
    updateEvent(HomeEvent::printTicketAgain);
    const std::optional<QString> result = co_await m_sender->printAgain(std::move(key));
    if (self)
        self->finishOperation();
    co_return result;
}

void OrderSession::billRead(const OrderModel& order,
                            const std::vector<ProductCheckoutModel>& lines) {
    // A flow on the order settles its own requests; a second settling would record twice.
    if (m_state.event != HomeEvent::normal || m_claimedSendings.contains(order.id) ||
        m_sender->settlingFromBill(order.id))
        return;
    // Not awaited: the task starts at once and runs on by itself, with its own copies of the order
    // and lines. The sender marks the order as settling before its first wait, so a second bill
    // read meanwhile is turned away above.
    settleCancellationFromBill(order, lines);
}

QCoro::Task<> OrderSession::settleCancellationFromBill(OrderModel order,
                                                       std::vector<ProductCheckoutModel> lines) {
    QPointer<OrderSession> self(this);
    const std::optional<QString> told =
        co_await m_sender->settleCancellationFromBill(std::move(order), std::move(lines));
    // Nothing told means no waiting cancellation was found on this bill, so the waiter sees no
    // message.
    if (!self || !told)
        co_return;
    DialogService::current().showDoneSnackBar(*told);
    emit self->sendingsChanged();
}

// Removes only the device's record of the request; nothing goes to the server. On failure the text
// is returned and no signal is sent.
std::optional<QString> OrderSession::dropWaitingCancellation(int orderId) {
    if (auto failure = m_sender->dropWaitingCancellation(orderId))
        return failure;
    emit sendingsChanged();
    DialogService::current().showDoneSnackBar(cancelDropped);
    return std::nullopt;
}

QCoro::Task<bool> OrderSession::retryPrint(RetryDialog dialog) {
    co_return co_await DialogService::current().confirmAction(dialog.message, dialog.title,
                                                              retryAction, false, laterAction);
}

// Saying "on the bill" is asked twice: it drops the dishes.
QCoro::Task<std::optional<bool>> OrderSession::sendAgain(QString comparison) {
    const QString question = unclearQuestion + QLatin1Char('\n') + comparison;
    if (co_await DialogService::current().confirmAction(question, unclearTitle, sendAgainAction,
                                                        false, onTheBillAction))
        co_return true;
    // Declining to send again is not enough: only this second confirmation returns false, on which
    // the sender settles the dishes as accepted without sending them.
    if (co_await DialogService::current().confirmAction(onTheBillQuestion, unclearTitle,
                                                        onTheBillAction, false, decideLaterAction))
        co_return false;
    // Undecided: the sender keeps the dishes waiting, and the next press asks again if the bill is
    // still unclear.
    co_return std::nullopt;
}

OrderSession& orderSession() {
    return Registry::instance().get<OrderSession>(QStringLiteral("orderSession"),
                                                  [] { return new OrderSession(nullptr); });
}
