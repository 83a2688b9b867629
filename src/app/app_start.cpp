#include "app_start.h"

#include "app_helper.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QCoroTask>

Q_IMPORT_QML_PLUGIN(ZadiravPlugin)

void prepareEngine(QQmlEngine& engine) { engine.addImportPath(QStringLiteral("qrc:/")); }

int runApp(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("radavoz"));
    QGuiApplication::setApplicationName(QStringLiteral("zadirav-ave"));

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    QCoro::waitFor(AppHelper::initTokenAndTypeOrder());
    engine.load(QUrl(QStringLiteral("qrc:/Zadirav/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
