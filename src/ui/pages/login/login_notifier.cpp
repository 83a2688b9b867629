#include "login_notifier.h"

#include "app/session_start.h"
#include "base/state/registry.h"
#include "core/network/app_helper.h"
#include "core/network/client_call.h"
#include "core/storages/local_storage.h"

#include <QJSEngine>
#include <QPointer>

LoginNotifier::LoginNotifier(QObject* parent)
    : QObject(parent) {}

LoginNotifier* LoginNotifier::create(QQmlEngine*, QJSEngine*) {
    LoginNotifier* notifier = &loginProvider();
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

void LoginNotifier::setState(LoginState next) {
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

void LoginNotifier::changeEmail(const QString& text) {
    LoginState next = m_state;
    next.email = text.trimmed();
    setState(std::move(next));
    checkEmail();
}

void LoginNotifier::changePassword(const QString& text) {
    LoginState next = m_state;
    next.password = text.trimmed();
    setState(std::move(next));
    checkPassword();
}

void LoginNotifier::changeHiddenPassword() {
    LoginState next = m_state;
    next.hiddenPassword = !next.hiddenPassword;
    setState(std::move(next));
}

void LoginNotifier::checkEmail() {
    LoginState next = m_state;
    next.errorEmail = next.email.isEmpty() ? std::optional(emptyFieldMessage) : std::nullopt;
    setState(std::move(next));
}

void LoginNotifier::checkPassword() {
    LoginState next = m_state;
    next.errorPassword = next.password.isEmpty() ? std::optional(emptyFieldMessage) : std::nullopt;
    setState(std::move(next));
}

bool LoginNotifier::checkValidData() {
    checkEmail();
    checkPassword();
    return !m_state.errorEmail && !m_state.errorPassword;
}

void LoginNotifier::updateStyle() {
    emit stateChanged();
}

void LoginNotifier::startNewScreen() {
    LoginState next = m_state;
    next.email.clear();
    next.password.clear();
    next.errorEmail.reset();
    next.errorPassword.reset();
    next.hiddenPassword = true;
    setState(std::move(next));
}

QString LoginNotifier::eventName() const {
    return QString::fromLatin1(rec::EnumNames<LoginEvent>::names[static_cast<int>(m_state.event)]);
}

QCoro::Task<> LoginNotifier::onLogin() {
    if (!checkValidData())
        co_return;
    QPointer<LoginNotifier> self(this);
    LoginState next = m_state;
    next.event = LoginEvent::normal;
    setState(next);
    next.event = LoginEvent::processing;
    setState(next);

    std::optional<QString> failure;
    try {
        const LoginRepository answer = co_await m_client.login(m_state.email, m_state.password);
        const LocalStorage& storage = localStorageProvider();
        storage.setToken(answer.token.value_or(QString()));
        storage.setDataLogin(answer);
        co_await AppHelper::initTokenAndTypeOrder();
        startNewSession();
    } catch (...) {
        failure = client_call::failureText(std::current_exception());
    }
    if (!self)
        co_return;
    next = m_state;
    if (failure) {
        next.event = LoginEvent::errorOther;
        next.messageResult = *failure;
    } else {
        next.event = LoginEvent::success;
    }
    setState(std::move(next));
}

LoginNotifier& loginProvider() {
    return Registry::instance().get<LoginNotifier>(QStringLiteral("loginProvider"),
                                                   [] { return new LoginNotifier(nullptr); });
}
