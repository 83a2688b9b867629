#include "app_start.h"
#include "test_setup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

// The main window covers the whole screen without a frame. (Offscreen grants the full-screen
// request at once; an X session without a window manager, where the window has to take the
// screen's geometry itself, is tried by hand under Xvfb.)
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void cleanupTestCase() { resetDevice(); }

    void coversTheScreenWithoutAFrame() {
        QQmlApplicationEngine engine;
        prepareEngine(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Zadirav/app/Main.qml")));
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        QVERIFY(window);
        const QRect screen = window->screen()->geometry();

        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        QCOMPARE(window->geometry(), screen);
        QCOMPARE(window->frameGeometry(), screen);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
