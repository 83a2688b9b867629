#include "home_notifier.h"
#include "string_config.h"

#include "client_call.h"
#include "order_client.h"
#include "registry.h"
#include "user_client.h"

#include <QJSEngine>
#include <exception>

namespace {

const QString sendingRuns =
    QStringLiteral("Đang gửi món của đơn bàn này: vui lòng chờ xong rồi sửa giỏ hàng");

} // namespace

HomeNotifier::HomeNotifier(QObject* parent)
    : QObject(parent)
    , m_storage(localStorageProvider()) {}

HomeNotifier* HomeNotifier::create(QQmlEngine*, QJSEngine*) {
    HomeNotifier* notifier = &homeProvider();
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

void HomeNotifier::setState(HomeState next, bool notifyEqual) {
    if (next == m_state && !notifyEqual)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

void HomeNotifier::reset() {
    setState(HomeState{});
}

HomeState HomeNotifier::withEvent(HomeEvent event) const {
    HomeState next = m_state;
    next.categorySelect = categoryAll();
    next.subCategorySelect.reset();
    next.event = event;
    return next;
}

void HomeNotifier::updateEvent(std::optional<HomeEvent> event) {
    setState(withEvent(event.value_or(HomeEvent::normal)));
}

void HomeNotifier::finishOperation() {
    setState(withEvent(HomeEvent::normal), true);
}

bool HomeNotifier::claimSending(int orderId) {
    if (m_claimedSendings.contains(orderId))
        return false;
    m_claimedSendings.insert(orderId);
    return true;
}

void HomeNotifier::releaseSending(int orderId) {
    m_claimedSendings.remove(orderId);
}

void HomeNotifier::changeOrderSelect(std::optional<OrderModel> order) {
    HomeState next = m_state;
    next.orderSelect = std::move(order);
    next.categorySelect = categoryAll();
    next.subCategorySelect.reset();
    setState(std::move(next));
}

QCoro::Task<std::optional<QString>> HomeNotifier::checkCode(QString code) {
    try {
        const CheckCodeRepository answer = co_await UserClient().checkCode(std::move(code));
        if (answer.data.checkCode)
            co_return std::nullopt;
        co_return StringConfig::wrongAuthCode;
    } catch (...) {
        co_return client_call::failureText(std::current_exception());
    }
}

QCoro::Task<std::pair<int, std::optional<QString>>>
HomeNotifier::createNewOrder(std::vector<int> tableIds) {
    QPointer<HomeNotifier> self(this);
    updateEvent(HomeEvent::createNewOrder);
    std::pair<int, std::optional<QString>> result;
    try {
        const CreateOrderRepository answer = co_await OrderClient().createAndUpdateOrder(
            std::move(tableIds), OrderModel::placeholder());
        // A success without an id cannot be selected; the caller treats -1 as no order.
        result = {answer.orderId.value_or(-1), std::nullopt};
    } catch (...) {
        result = {-1, client_call::failureText(std::current_exception())};
    }
    if (self)
        updateEvent();
    co_return result;
}

QCoro::Task<std::optional<QString>> HomeNotifier::updateOrder(std::vector<int> tableIds,
                                                              OrderModel order) {
    QPointer<HomeNotifier> self(this);
    updateEvent(HomeEvent::updateOrder);
    std::optional<QString> result;
    try {
        co_await OrderClient().createAndUpdateOrder(std::move(tableIds), std::move(order));
    } catch (...) {
        result = client_call::failureText(std::current_exception());
    }
    if (self)
        updateEvent();
    co_return result;
}

template <class Change> std::optional<QString> HomeNotifier::changeSelection(Change change) {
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

QCoro::Task<std::optional<QString>> HomeNotifier::addProductToOrder(ProductModel product) {
    if (!m_state.orderSelect)
        co_return StringConfig::noOrderSelected;
    co_return changeSelection(
        [&](int orderId) { m_storage.updateProductsSelecting(orderId, product); });
}

QCoro::Task<std::optional<QString>> HomeNotifier::removeProductInOrder(ProductModel product) {
    co_return changeSelection(
        [&](int orderId) { m_storage.removeProductsSelecting(orderId, product); });
}

QCoro::Task<std::optional<QString>> HomeNotifier::deleteProductInOrder(ProductModel product) {
    co_return changeSelection(
        [&](int orderId) { m_storage.deleteProductsSelecting(orderId, product); });
}

QString HomeNotifier::eventName() const {
    return QString::fromUtf8(rec::EnumNames<HomeEvent>::names[static_cast<int>(m_state.event)]);
}

QString HomeNotifier::eventMessage() const {
    switch (m_state.event) {
    case HomeEvent::checkCode:
        return StringConfig::authenticating;
    case HomeEvent::createNewOrder:
        return QStringLiteral("Đang tạo đơn mới");
    case HomeEvent::updateOrder:
        return QStringLiteral("Đang cập nhật");
    case HomeEvent::transferOrder:
        return QStringLiteral("Đang chuyển giao đơn bàn");
    case HomeEvent::processOrder:
        return StringConfig::processing;
    case HomeEvent::cancelDishInOrder:
        return QStringLiteral("Đang gửi yêu cầu huỷ món");
    case HomeEvent::checkLocalNetwork:
        return QStringLiteral("Kiểm tra kết nối");
    case HomeEvent::updateTypeOrderWaiter:
        return QStringLiteral("Đang chuyển đổi hình thức bán");
    case HomeEvent::printTicketAgain:
        return QStringLiteral("Đang in lại phiếu");
    case HomeEvent::normal:
    case HomeEvent::paymentProcess:
        break;
    }
    return {};
}

QString HomeNotifier::orderLabel() const {
    return m_state.orderSelect ? QStringLiteral("Bàn ") + m_state.orderSelect->name
                               : StringConfig::noTableOrderSelected;
}

QCoro::QmlTask HomeNotifier::checkCodeFromQml(const QString& code) {
    return [](QPointer<HomeNotifier> self, QString code) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        const auto message = co_await self->checkCode(code.trimmed());
        co_return message ? QVariant(*message) : QVariant();
    }(this, code);
}

HomeNotifier& homeProvider() {
    return Registry::instance().get<HomeNotifier>(QStringLiteral("homeProvider"),
                                                  [] { return new HomeNotifier(nullptr); });
}

void refreshHomeProvider() {
    homeProvider().reset();
}
