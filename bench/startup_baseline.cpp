// The floor for startup_app: a bare Qt Quick window with one rectangle, quitting on its
// first frame. Links Qt only, not the app.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Window
        Window {
            visible: true
            visibility: Window.FullScreen
            color: "white"
            Rectangle {
                anchors.centerIn: parent
                width: 200
                height: 200
                radius: 100
                color: "#FCB040"
            }
        })");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return QGuiApplication::exec();
}
