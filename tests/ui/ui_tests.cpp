#include "app_start.h"
#include "qml_test_backend.h"
#include "qml_update_backend.h"
#include "test_setup.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        prepareTestEnvironment();
        // As a screen reader would: controls then take their roles and names.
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
