/*
 * Turns changes of the shared login state into dialogs and the screen's buttons into asynchronous
 * work. The constructor calls startNewScreen(), remembers the event the notifier then has and only
 * afterwards subscribes, so reactions start from a known event. The button handlers do not wait
 * for their work: its results come back through refreshed providers or, for the setup screen,
 * through a signal that configClosed() follows up later.
 */
#include "login_view_model.h"

#include "configs/app_config.h"
#include "configs/string_config.h"
#include "core/services/device_provider.h"
#include "core/services/firestore_service.h"
#include "core/services/push_messaging.h"
#include "login_notifier.h"
#include "remote_config.h"
#include "session/app_providers.h"
#include "session/dialog_service.h"
#include "ui/dialogs/app_check.h"
#include "ui/pages/config/config_providers.h"

#include <QPointer>

namespace {

// The user information is read again only once the login has finished; an exception leaving
// onLogin() would skip the refresh.
QCoro::Task<> loginThenRefreshUser() {
    co_await loginProvider().onLogin();
    userInfoProvider().refresh();
}

} // namespace

LoginViewModel::LoginViewModel(QObject* parent)
    : QObject(parent) {
    LoginNotifier& notifier = loginProvider();
    notifier.startNewScreen();
    m_lastEvent = notifier.state().event;
    connect(&notifier, &LoginNotifier::stateChanged, this, &LoginViewModel::onLoginStateChanged);
    connect(&restaurantConfigProvider(), &AsyncValue::changed, this,
            &LoginViewModel::configLineChanged);
}

AsyncValue* LoginViewModel::device() const {
    return &deviceProvider();
}

QString LoginViewModel::configLine() const {
    const auto& value = restaurantConfigProvider().value();
    // The name and address are read only when there is data and both levels of the value are
    // filled; otherwise the dots stand in.
    if (!restaurantConfigProvider().hasData() || !value || !*value)
        return QStringLiteral("...");
    return (*value)->name + QStringLiteral(" - ") + (*value)->address;
}

QString LoginViewModel::releaseText() {
    return QStringLiteral("Release ") + AppConfig::version.toLower();
}

void LoginViewModel::onLoginStateChanged() {
    const LoginState& state = loginProvider().state();
    // stateChanged covers the whole record, so changes that leave the event alone end here. Equal
    // events in a row count as one: a second errorOther shows its message only if another event,
    // such as processing, came between.
    if (state.event == m_lastEvent)
        return;
    m_lastEvent = state.event;
    DialogService& dialogs = DialogService::current();
    switch (state.event) {
    case LoginEvent::normal:
        break;
    case LoginEvent::processing:
        dialogs.showProcessing(StringConfig::authenticating);
        break;
    case LoginEvent::success:
        dialogs.hideProcessing();
        checkLoginProvider().refresh();
        break;
    case LoginEvent::errorOther:
        dialogs.hideProcessing();
        dialogs.showMessage(state.messageResult);
        break;
    }
}

void LoginViewModel::tapDevice() {
    tapDeviceTask();
}

QCoro::Task<> LoginViewModel::tapDeviceTask() {
    co_await FirestoreService::checkDevices();
    deviceProvider().refresh();
}

void LoginViewModel::tapConfig() {
    tapConfigTask();
}

QCoro::Task<> LoginViewModel::tapConfigTask() {
    QPointer<LoginViewModel> self(this);
    ConfirmInputOptions options;
    options.hint = StringConfig::enterAuthCode;
    options.actionTitle = StringConfig::verify;
    options.title = StringConfig::authCode;
    options.numberKeyboard = true;
    options.maxLineInput = 1;
    options.obscureText = true;
    const std::optional<QString> code = co_await DialogService::current().confirmInput(options);
    // The screen may be destroyed while the dialog waits for its answer, so nothing of this object
    // is used before this check.
    if (!self)
        co_return;
    if (code && *code == AppConfig::configCode)
        emit openConfigRequested();
    else
        DialogService::current().showMessage(StringConfig::wrongAuthCode);
}

void LoginViewModel::configClosed() {
    loginProvider().updateStyle();
    restaurantConfigProvider().refresh();
}

void LoginViewModel::pressLogin() {
    checkLocalNetwork([] { loginThenRefreshUser(); }, this, true);
}

void LoginViewModel::listenRemoteConfig() {
    // A second connection would handle each pushed message twice.
    if (m_listening)
        return;
    m_listening = true;
    // This object is both the connection's context and the message's screen: destroying it ends
    // the connection and also nulls the pointer held by a message still being handled.
    connect(&pushMessaging(), &PushMessaging::messageReceived, this, [this](const rec::Json& data) {
        onRemoteMessage(RemoteMessage{data, std::nullopt, std::nullopt}, this);
    });
}
