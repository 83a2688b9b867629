#include "app/app_start.h"
#include "qml_test_backend.h"
#include "qml_update_backend.h"
#include "test_setup.h"
#include "ui/keyboard/screen_keyboard.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QtQuickTest>

// Before the test runner creates the application: the screens are typed on the app's keyboard.
[[maybe_unused]] static const bool ownKeyboard = (ScreenKeyboard::use(), true);

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        prepareTestEnvironment();
        // Controls made so far take their roles and names; the offscreen platform never keeps
        // it on, so the accessibility audit switches it on again before it looks.
        QAccessible::setActive(true);
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        prepareEngine(*engine);
        registerQmlTestBackend();
        registerQmlUpdateBackend();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_tests, Setup)

#include "ui_tests.moc"
