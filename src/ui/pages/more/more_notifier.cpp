/*
 * Holds what the More screen displays and runs its actions. Changes to the state are made on a
 * copy and handed to setState(), which stores and announces it. The QML entry points start the
 * matching coroutine through runFromQml(), which turns an exception into a log line and a message.
 * The actions themselves work on the shared session objects: storage, order session, menu and the
 * providers that other screens read.
 */
#include "more_notifier.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/network/app_helper.h"
#include "core/services/device_provider.h"
#include "core/storages/local_storage.h"
#include "session/app_providers.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"
#include "ui/pages/menu/menu_id_notifier.h"

#include <QJSEngine>
#include <QPointer>

MoreNotifier::MoreNotifier(QObject* parent)
    : QObject(parent) {}

MoreNotifier* MoreNotifier::create(QQmlEngine*, QJSEngine*) {
    MoreNotifier* notifier = &moreProvider();
    // The registry keeps the pointer, so the QML engine must not delete the object.
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

MoreNotifier& moreProvider() {
    return Registry::instance().get<MoreNotifier>(QStringLiteral("moreProvider"),
                                                  [] { return new MoreNotifier(nullptr); });
}

void MoreNotifier::setState(MoreState next) {
    // An equal state is dropped without a signal. Values read from outside m_state, such as
    // android(), therefore need an emission of their own, as at the end of init().
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<> MoreNotifier::init() {
    MoreState next = m_state;
    next.event = MoreEvent::loading;
    // Published before storage is read, so the loading state is visible if a read throws. The copy
    // in next is kept and completed below.
    setState(next);
    const LocalStorage& storage = localStorageProvider();
    const std::optional<LoginRepository> login = storage.getDataLogin();
    const bool online = storage.getEnableOrderOnline();
    if (login && !login->data.is_null())
        next.user = login->data;
    next.restaurant = login ? login->restaurant : std::nullopt;
    next.enableOrderOnline = online;
    next.event = MoreEvent::normal;
    // init() runs at each opening; without the flag each one would add another connection, and one
    // device change would emit deviceChanged several times.
    if (android() && !m_followsDevice) {
        m_followsDevice = true;
        connect(&deviceProvider(), &AsyncValue::changed, this, &MoreNotifier::deviceChanged);
    }
    setState(std::move(next));
    // The Android lines may have been switched on since the last opening.
    emit stateChanged();
    co_return;
}

QCoro::Task<> MoreNotifier::logout() {
    localStorageProvider().setToken(QStringLiteral(""));
    co_return;
}

QCoro::Task<> MoreNotifier::updateData() {
    orderSession().reset();
    // Awaited, so the success notice cannot appear before the menu reload has finished, and an
    // exception from it skips the notice. The orders refresh below is started without waiting for
    // its result.
    co_await menuIdProvider().init();
    ordersProvider().refresh();
    DialogService::current().showDoneSnackBar(QStringLiteral("Cập nhật dữ liệu thành công!"));
}

QCoro::Task<> MoreNotifier::clearCache() {
    DialogService& dialogs = DialogService::current();
    const bool confirmed = co_await dialogs.confirmAction(
        QStringLiteral("Xoá dữ liệu các món ăn đang chọn và các thông tin thanh toán đã lưu trên "
                       "thiết bị hiện tại"),
        StringConfig::clearCache);
    if (!confirmed)
        co_return;
    localStorageProvider().clearCache();
    // The cart provider still holds what it read before the clearing; refreshing it makes the dish
    // counts follow the storage.
    productsSelectingByOrderProvider().refresh();
    DialogService::current().showDoneSnackBar(QStringLiteral("Xoá bộ nhớ đệm thành công!"));
}

QCoro::Task<> MoreNotifier::confirmLogout() {
    // The dialog can stay open for a long time, so the notifier is tracked and checked after each
    // wait before it is used again.
    QPointer<MoreNotifier> self(this);
    const bool confirmed = co_await DialogService::current().confirmAction(
        StringConfig::confirmLogout, StringConfig::logout);
    if (!confirmed || !self)
        co_return;
    // The token is emptied before the login check is refreshed, so that check cannot start with
    // the old token still in storage. An exception here skips the remaining steps, and the screen
    // is not asked to close.
    co_await logout();
    checkLoginProvider().refresh();
    orderSession().reset();
    if (self)
        emit self->closeRequested();
}

// Storage failures are not caught here: a failing init stays at loading, and the screen
// shows that. Catching at the QML boundary keeps them from reaching QML.
namespace {
template <class Make> void runFromQml(Make make) {
    // The callable is passed as a parameter, not captured: parameters are copied into the
    // coroutine frame, whereas captures would die with this temporary lambda at the first
    // suspension. The returned task is dropped, and the coroutine runs on without it.
    [](Make make) -> QCoro::Task<> {
        try {
            co_await make();
        } catch (const std::exception& e) {
            qWarning("More screen: %s", e.what());
            DialogService::current().showMessage(StringConfig::somethingWentWrong);
        }
    }(std::move(make));
}
} // namespace

void MoreNotifier::open() {
    runFromQml([this] { return init(); });
}
void MoreNotifier::tapUpdateData() {
    runFromQml([this] { return updateData(); });
}
void MoreNotifier::tapClearCache() {
    runFromQml([this] { return clearCache(); });
}
void MoreNotifier::tapLogout() {
    runFromQml([this] { return confirmLogout(); });
}

QString MoreNotifier::userText(const char* key, const QString& fallback) const {
    // A user that is null or not a JSON object has no fields to search.
    if (!m_state.user.is_object())
        return fallback;
    const auto found = m_state.user.find(key);
    // A value of another type counts as missing: {"name": null} gives "User" for userName().
    return found != m_state.user.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : fallback;
}

QString MoreNotifier::userImage() const {
    return userText("image", QString());
}
QString MoreNotifier::userName() const {
    return userText("name", QStringLiteral("User"));
}
QString MoreNotifier::userEmail() const {
    return userText("email", QStringLiteral("Email"));
}

QString MoreNotifier::restaurantName() const {
    return m_state.restaurant ? m_state.restaurant->name.value_or(QString()) : QString();
}
QString MoreNotifier::restaurantAddress() const {
    return m_state.restaurant ? m_state.restaurant->address.value_or(QString()) : QString();
}

bool MoreNotifier::android() {
    return isAndroid;
}

QString MoreNotifier::deviceText() const {
    QStringList values(3, StringConfig::unknown);
    // The text below indexes 0 to 2, so a list of another length is ignored and the three
    // "unknown" entries stay.
    if (android() && deviceProvider().hasData() && deviceProvider().value()->size() == 3)
        values = *deviceProvider().value();
    return QStringLiteral("Mã thiết bị: ") + values[0] + QStringLiteral("\nĐịa chỉ IP: ") +
           values[1] + QStringLiteral("\nMạng kết nối: ") + values[2];
}

QString MoreNotifier::versionText() {
    return QStringLiteral("Phiên bản ") + AppConfig::version;
}
