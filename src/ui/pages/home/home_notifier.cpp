#include "home_notifier.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "core/network/client_call.h"
#include "core/network/order_client.h"
#include "core/network/user_client.h"

#include <QJSEngine>
#include <exception>

HomeNotifier::HomeNotifier(QObject* parent)
    : QObject(parent)
    , m_session(orderSession()) {
    connect(&m_session, &OrderSession::stateChanged, this, &HomeNotifier::stateChanged);
    connect(&m_session, &OrderSession::sendingsChanged, this, &HomeNotifier::sendingsChanged);
}

HomeNotifier* HomeNotifier::create(QQmlEngine*, QJSEngine*) {
    HomeNotifier* notifier = &homeProvider();
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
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

QCoro::Task<std::optional<QString>> HomeNotifier::addProductToOrder(ProductModel product) {
    co_return m_session.addProductToOrder(product);
}

QCoro::Task<std::optional<QString>> HomeNotifier::removeProductInOrder(ProductModel product) {
    co_return m_session.removeProductInOrder(product);
}

QCoro::Task<std::optional<QString>> HomeNotifier::deleteProductInOrder(ProductModel product) {
    co_return m_session.deleteProductInOrder(product);
}

QString HomeNotifier::eventName() const {
    return QString::fromUtf8(rec::EnumNames<HomeEvent>::names[static_cast<int>(state().event)]);
}

QString HomeNotifier::eventMessage() const {
    switch (state().event) {
    case HomeEvent::checkCode:
        return StringConfig::authenticating;
    case HomeEvent::createNewOrder:
        return QStringLiteral("Đang tạo đơn mới");
    case HomeEvent::updateOrder:
        return QStringLiteral("Đang cập nhật");
    case HomeEvent::processOrder:
        return StringConfig::processing;
    case HomeEvent::cancelDishInOrder:
        return QStringLiteral("Đang gửi yêu cầu huỷ món");
    case HomeEvent::checkLocalNetwork:
        return QStringLiteral("Kiểm tra kết nối");
    case HomeEvent::printTicketAgain:
        return QStringLiteral("Đang in lại phiếu");
    case HomeEvent::normal:
        break;
    }
    return {};
}

QString HomeNotifier::orderLabel() const {
    return state().orderSelect ? QStringLiteral("Bàn ") + state().orderSelect->name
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
