#pragma once

// What the application root and the splash read: the login check, the stored login record,
// the route of the home slot and the splash texts. QML singleton AppState.

#include "base/state/async_value.h"
#include "core/network/repository/login_repository.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AsyncValue* checkLogin READ checkLogin CONSTANT)
    Q_PROPERTY(AsyncValue* userInfo READ userInfo CONSTANT)
    Q_PROPERTY(Route route READ route NOTIFY routeChanged)
    Q_PROPERTY(QString splashTitle READ splashTitle NOTIFY splashChanged)
    Q_PROPERTY(QString splashImage READ splashImage NOTIFY splashChanged)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    // What the start-up screen says on the routes Problem and Notice.
    Q_PROPERTY(QString startText READ startText NOTIFY routeChanged)

public:
    // What the root's home slot shows. Problem: the login check failed (the store cannot be
    // read), with a way to try again; Notice: start-up reset a damaged setting, which the
    // waiter reads before going on. Never an empty screen.
    enum Route { Splash, Problem, Notice, Login, Home };
    Q_ENUM(Route)

    explicit AppState(QObject* parent = nullptr);

    AsyncValue* checkLogin() const { return m_checkLogin; }
    AsyncValue* userInfo() const { return m_userInfo; }
    Route route() const;
    // The restaurant's name in capitals, or the app name when there is none.
    QString splashTitle() const;
    // The restaurant's logo address; " " when the record has none, "" when there is no record.
    QString splashImage() const;
    static QString copyright();
    QString startText() const;

    Q_INVOKABLE void refreshLogin();
    Q_INVOKABLE void refreshUserInfo();
    // The waiter has read the notice: on to the login or home screen.
    Q_INVOKABLE void acknowledgeNotice();

signals:
    void routeChanged();
    void splashChanged();

private:
    QPointer<Async<bool>> m_checkLogin;
    QPointer<Async<LoginRepository>> m_userInfo;
};
