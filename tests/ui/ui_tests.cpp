#include "app_start.h"
#include "qml_test_backend.h"
#include "test_setup.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { prepareTestEnvironment(); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        prepareEngine(*engine);
        registerQmlTestBackend();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_tests, Setup)

#include "ui_tests.moc"
