#include "app/app_start.h"
#include "end_with_test.h"
#include "test_setup.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int kXStartMs = 20000;
constexpr int kRunMs = 120000;
const QByteArray xScreen = "1280x800";

} // namespace

// The main window covers the whole screen without a frame: offscreen, which grants the
// full-screen request at once, and on a real X display without a window manager, where nobody
// grants it and the window has to take the screen's geometry itself.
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
        // Run on the X display below: it must be that display's screen.
        if (qEnvironmentVariableIsSet("ZADIRAV_EXPECT_SCREEN"))
            QCOMPARE(QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()),
                     qgetenv("ZADIRAV_EXPECT_SCREEN"));

        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        QTRY_COMPARE(window->geometry(), screen);
        QCOMPARE(window->frameGeometry(), screen);
    }

    // Xvfb started here on a display it finds free, with no window manager, and the test above
    // run again there in a process of its own.
    void coversAnXDisplayWithoutAWindowManager() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (Debian package xvfb): the main window on an X display "
                  "without a window manager is not tried");
        QProcess display;
        endWithTest(display);
        display.start(xvfb,
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QString::fromLatin1(xScreen + "x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY2(display.waitForStarted(kXStartMs), qPrintable(display.errorString()));
        // Xvfb writes the number of the display it took once it takes clients.
        QDeadlineTimer deadline(kXStartMs);
        while (!display.canReadLine() && !deadline.hasExpired())
            display.waitForReadyRead(int(deadline.remainingTime()));
        const QByteArray number = display.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), display.readAllStandardError().constData());

        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"),
                           QLatin1Char(':') + QString::fromLatin1(number));
        environment.insert(QStringLiteral("ZADIRAV_EXPECT_SCREEN"), QString::fromLatin1(xScreen));
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("coversTheScreenWithoutAFrame")});
        const bool ended = app.waitForFinished(kRunMs);
        const QByteArray output = app.readAll();
        display.terminate();
        display.waitForFinished(kXStartMs);
        QVERIFY2(ended, output.constData());
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains("PASS   : TestMainWindow::coversTheScreenWithoutAFrame()"),
                 output.constData());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
