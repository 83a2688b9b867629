// Start-up to the first frame of the splash: the app's own start-up, quitting on the first
// frame. Compared with startup_baseline by startup.sh.

#include "app/app_start.h"
#include "session/app_providers.h"
#include "ui/keyboard/screen_keyboard.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    // The splash's first frame is what counts: under callgrind, fifty times slower, the login
    // check's pause would end before it and the count would hold the login screen too.
    setCheckLoginDelay(std::chrono::hours(1));
    ScreenKeyboard::use();
    QGuiApplication app(argc, argv);
    configureApplication();
    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QGuiApplication::exec();
}
