#include "login_screen.h"

#include "app_check.h"
#include "app_config.h"
#include "app_providers.h"
#include "config_providers.h"
#include "device_provider.h"
#include "dialog_service.h"
#include "firestore_service.h"
#include "login_notifier.h"
#include "push_messaging.h"
#include "remote_config.h"
#include "string_config.h"

#include <QPointer>

namespace {

QCoro::Task<> loginThenRefreshUser() {
    co_await loginProvider().onLogin();
    userInfoProvider().refresh();
}

} // namespace

LoginScreen::LoginScreen(QObject* parent)
    : QObject(parent) {
    LoginNotifier& notifier = loginProvider();
    notifier.startNewScreen();
    m_lastEvent = notifier.state().event;
    connect(&notifier, &LoginNotifier::stateChanged, this, &LoginScreen::onLoginStateChanged);
    connect(&restaurantConfigProvider(), &AsyncValue::changed, this,
            &LoginScreen::configLineChanged);
}

AsyncValue* LoginScreen::device() const {
    return &deviceProvider();
}

QString LoginScreen::configLine() const {
    const auto& value = restaurantConfigProvider().value();
    if (!restaurantConfigProvider().hasData() || !value || !*value)
        return QStringLiteral("...");
    return (*value)->name + QStringLiteral(" - ") + (*value)->address;
}

QString LoginScreen::releaseText() {
    return QStringLiteral("Release ") + AppConfig::version.toLower();
}

void LoginScreen::onLoginStateChanged() {
    const LoginState& state = loginProvider().state();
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

void LoginScreen::tapDevice() {
    tapDeviceTask();
}

QCoro::Task<> LoginScreen::tapDeviceTask() {
    co_await FirestoreService::checkDevices();
    deviceProvider().refresh();
}

void LoginScreen::tapConfig() {
    tapConfigTask();
}

QCoro::Task<> LoginScreen::tapConfigTask() {
    QPointer<LoginScreen> self(this);
    ConfirmInputOptions options;
    options.hint = StringConfig::enterAuthCode;
    options.actionTitle = StringConfig::verify;
    options.title = StringConfig::authCode;
    options.numberKeyboard = true;
    options.maxLineInput = 1;
    options.obscureText = true;
    const std::optional<QString> code = co_await DialogService::current().confirmInput(options);
    if (!self)
        co_return;
    if (code && *code == AppConfig::configCode)
        emit openConfigRequested();
    else
        DialogService::current().showMessage(StringConfig::wrongAuthCode);
}

void LoginScreen::configClosed() {
    loginProvider().updateStyle();
    restaurantConfigProvider().refresh();
}

void LoginScreen::pressLogin() {
    checkLocalNetwork([] { loginThenRefreshUser(); }, this, true);
}

void LoginScreen::listenRemoteConfig() {
    if (m_listening)
        return;
    m_listening = true;
    connect(&pushMessaging(), &PushMessaging::messageReceived, this, [this](const rec::Json& data) {
        onRemoteMessage(RemoteMessage{data, std::nullopt, std::nullopt}, this);
    });
}
