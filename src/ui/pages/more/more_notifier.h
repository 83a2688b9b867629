#pragma once

// The More screen's state holder, app-wide, and the screen's actions. The state survives
// between openings; each opening reloads it with init().

#include "more_state.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class MoreNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY stateChanged)
    Q_PROPERTY(QString userImage READ userImage NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY stateChanged)
    Q_PROPERTY(QString restaurantName READ restaurantName NOTIFY stateChanged)
    Q_PROPERTY(QString restaurantAddress READ restaurantAddress NOTIFY stateChanged)
    Q_PROPERTY(bool enableOrderOnline READ enableOrderOnline NOTIFY stateChanged)
    // The Android-only lines (device, update check) are shown.
    Q_PROPERTY(bool android READ android NOTIFY stateChanged)
    // "Mã thiết bị: ...\nĐịa chỉ IP: ...\nMạng kết nối: ...".
    Q_PROPERTY(QString deviceText READ deviceText NOTIFY deviceChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit MoreNotifier(QObject* parent);
    static MoreNotifier* create(QQmlEngine*, QJSEngine*);

    const MoreState& state() const { return m_state; }

    // Reads the stored login and the online-ordering setting.
    QCoro::Task<> init();
    // Empties the stored token; everything else stays.
    QCoro::Task<> logout();

    // The lines' actions; confirmations and snack bars go through DialogService::current().
    // Home state anew, menu reloaded, table orders fetched again.
    QCoro::Task<> updateData();
    // After confirmation: the collected dishes and checkout choices of every order emptied.
    QCoro::Task<> clearCache();
    // After confirmation: signed out, the login screen shown; ends with closeRequested().
    QCoro::Task<> confirmLogout();

    // For QML, without waiting.
    Q_INVOKABLE void open();
    Q_INVOKABLE void tapUpdateData();
    Q_INVOKABLE void tapClearCache();
    Q_INVOKABLE void tapLogout();

    bool loading() const { return m_state.event == MoreEvent::loading; }
    bool hasUser() const { return !m_state.user.is_null(); }
    QString userImage() const;
    QString userName() const;
    QString userEmail() const;
    QString restaurantName() const;
    QString restaurantAddress() const;
    bool enableOrderOnline() const { return m_state.enableOrderOnline; }
    static bool android();
    QString deviceText() const;
    static QString versionText();

signals:
    void stateChanged();
    void deviceChanged();
    void closeRequested();

private:
    void setState(MoreState next);
    QString userText(const char* key, const QString& fallback) const;

    MoreState m_state;
    bool m_followsDevice = false;
};

// The app-wide MoreNotifier, created on first use and never disposed.
MoreNotifier& moreProvider();
