#pragma once

// One login screen as shown: reacts to the login events with the processing and message
// dialogs, guards the device setup with the access code, runs the device button and the
// login button, gives the bottom line and takes remote configurations while it exists.
// QML creates one per LoginPage.

#include "base/state/async_value.h"
#include "login_state.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // deviceProvider: the device number, the Wi-Fi IP address and the Wi-Fi name.
    Q_PROPERTY(AsyncValue* device READ device CONSTANT)
    // "name - address" of the remembered ready-made configuration, or "...".
    Q_PROPERTY(QString configLine READ configLine NOTIFY configLineChanged)
    // "Release v1.2.0".
    Q_PROPERTY(QString releaseText READ releaseText CONSTANT)

public:
    explicit LoginViewModel(QObject* parent = nullptr);

    AsyncValue* device() const;
    QString configLine() const;
    static QString releaseText();

    // The device button: registers the tablet, then reads the device information again.
    Q_INVOKABLE void tapDevice();
    // The settings button: the access code, then openConfigRequested() when it is right.
    Q_INVOKABLE void tapConfig();
    // The setup screen has closed: new palette, new configuration line.
    Q_INVOKABLE void configClosed();
    // The login button: the reachability check, then the login.
    Q_INVOKABLE void pressLogin();
    // After the first frame: take remote configurations from now on.
    Q_INVOKABLE void listenRemoteConfig();

signals:
    void configLineChanged();
    void openConfigRequested();

private:
    QCoro::Task<> tapDeviceTask();
    QCoro::Task<> tapConfigTask();
    void onLoginStateChanged();

    LoginEvent m_lastEvent;
    bool m_listening = false;
};
