#pragma once

// The login screen's state holder, app-wide: what was typed, the field messages and the
// login in progress. Every change replaces the one LoginState and emits stateChanged once.

#include "core/network/user_client.h"
#include "login_state.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class LoginNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(QString password READ password NOTIFY stateChanged)
    Q_PROPERTY(bool hiddenPassword READ hiddenPassword NOTIFY stateChanged)
    // The event by its name: "normal", "processing", "success", "errorOther".
    Q_PROPERTY(QString event READ eventName NOTIFY stateChanged)
    // "" when the field has no message.
    Q_PROPERTY(QString errorEmail READ errorEmail NOTIFY stateChanged)
    Q_PROPERTY(QString errorPassword READ errorPassword NOTIFY stateChanged)
    Q_PROPERTY(QString messageResult READ messageResult NOTIFY stateChanged)

public:
    static inline const QString emptyFieldMessage = QStringLiteral("Không được bỏ trống");

    // No default constructor: QML must share the app-wide instance through create(), which
    // Qt 6.4 uses only for types it cannot construct itself.
    explicit LoginNotifier(QObject* parent);

    // QML shares the app-wide instance.
    static LoginNotifier* create(QQmlEngine*, QJSEngine*);

    const LoginState& state() const { return m_state; }

    Q_INVOKABLE void changeEmail(const QString& text);
    Q_INVOKABLE void changePassword(const QString& text);
    Q_INVOKABLE void changeHiddenPassword();
    void checkEmail();
    void checkPassword();
    bool checkValidData();
    // Publishes the unchanged state, so the screen rebuilds with the palette now in force.
    Q_INVOKABLE void updateStyle();
    // Validates, signs in and stores the login; the outcome arrives as the event.
    QCoro::Task<> onLogin();
    // A newly built login screen starts with empty fields; the state follows them, so a
    // login never sends what an earlier waiter typed.
    void startNewScreen();

    QString email() const { return m_state.email; }
    QString password() const { return m_state.password; }
    bool hiddenPassword() const { return m_state.hiddenPassword; }
    QString eventName() const;
    QString errorEmail() const { return m_state.errorEmail.value_or(QString()); }
    QString errorPassword() const { return m_state.errorPassword.value_or(QString()); }
    QString messageResult() const { return m_state.messageResult; }

signals:
    void stateChanged();

private:
    void setState(LoginState next);

    LoginState m_state;
    UserClient m_client;
};

// The app-wide LoginNotifier.
LoginNotifier& loginProvider();
