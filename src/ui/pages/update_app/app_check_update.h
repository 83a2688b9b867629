#pragma once

// The update prompt of the login and home screens: on Android, while a release other than this
// app's is published, each showing of those screens (and each change of that answer) offers the
// update until the waiter accepts it once.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Set when the waiter accepts the prompt; never reset during a run.
inline bool updateAccepted = false;

class UpdateAppCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit UpdateAppCheck(QObject* parent);
    static UpdateAppCheck* create(QQmlEngine*, QJSEngine*);

    // Checks for `screen` now and again whenever the answer changes while it is shown.
    Q_INVOKABLE void checkUpdateApp(QObject* screen);
    // Asks the shown screen to open the update screen.
    Q_INVOKABLE void openUpdateApp() { emit openRequested(); }

    // The prompt for `screen`, after the current turn of the event loop.
    QCoro::Task<> check(QPointer<QObject> screen);

signals:
    void openRequested();

private:
    QPointer<QObject> m_screen;
    bool m_following = false;
    bool m_available = false;
    bool m_promptOpen = false;
};

// The app-wide instance that QML shares.
UpdateAppCheck& updateAppCheck();
