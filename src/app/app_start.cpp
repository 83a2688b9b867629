#include "app_start.h"

#include "configs/style_config.h"
#include "core/network/app_helper.h"
#include "core/network/client_timeout_setting.h"
#include "core/network/rest_client.h"
#include "core/services/firestore_rest_store.h"
#include "core/services/support_log.h"
#include "slice_incubation.h"
#include "ui/accessibility/field_name.h"
#include "ui/keyboard/screen_keyboard.h"

#include <QCoroTask>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlApplicationEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickImageProvider>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZadiravPlugin)

namespace {

// Network images (logos, dishes) come through the engine's network access; keeping them on
// disk spares the restaurant's server on every start.
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        auto* manager = new QNetworkAccessManager(parent);
        auto* cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                 QStringLiteral("/images"));
        manager->setCache(cache);
        return manager;
    }
};

// The app's own pictures (assets/images/<id>.png) as "image://bundled/<id>", at their own size.
// Read as PNG by name: Qt's usual reading of a ".png" file first loads every image format
// plugin to ask whether one of them claims it, which would come before the splash's first frame.
class BundledImages : public QQuickImageProvider {
public:
    BundledImages()
        : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        QImageReader reader(QStringLiteral(":/assets/images/%1.png").arg(id), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

QCoro::Task<> loadStoredLogin() {
    try {
        co_await AppHelper::initTokenAndTypeOrder();
    } catch (const std::exception& e) {
        // The login check reads the same store and shows the failure; start-up goes on.
        qWarning("Stored login unreadable: %s", e.what());
    }
}

void prepareEngine(QQmlEngine& engine) {
    // The controls' style, read when QML first imports the controls. Named in the environment
    // rather than through QQuickStyle, so the process does not link the controls' libraries:
    // loading and relocating them (the templates alone carry 7,000 symbol bindings) would
    // otherwise come before the splash, which uses no control.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // Reading the system's font list (fontconfig parses its whole configuration) takes several
    // milliseconds; on a worker, the first text laid out on the screen's thread finds it read
    // instead of holding a frame up.
    static const bool fontsRead =
        (QThreadPool::globalInstance()->start([] { QFontDatabase::families(); }), true);
    Q_UNUSED(fontsRead);
    // The controls' base text: the root is a plain window, which carries no font of its own.
    QFont font = QGuiApplication::font();
    font.setPixelSize(qRound(StyleConfig().textSize()));
    QGuiApplication::setFont(font);
    engine.addImportPath(QStringLiteral("qrc:/"));
    static ImageCacheFactory imageCache;
    engine.setNetworkAccessManagerFactory(&imageCache);
    engine.addImageProvider(QStringLiteral("bundled"), new BundledImages);
    installFieldNames();
    // One per engine; the engine lets go of it when destroyed, so it goes after.
    auto* incubation = new SliceIncubationController;
    engine.setIncubationController(incubation);
    QObject::connect(&engine, &QObject::destroyed, incubation, &QObject::deleteLater);
}

void configureApplication() {
    QGuiApplication::setOrganizationName(QStringLiteral("radavoz"));
    QGuiApplication::setApplicationName(QStringLiteral("zadirav-ave"));
}

bool startApp(QQmlApplicationEngine& engine, const std::optional<FirebaseOptions>& cloud) {
    // Reading the cloud store works everywhere; what writes to it (action log, alerts, device
    // registry) checks isAndroid itself. The download service and the install-package and
    // location permissions exist only on Android; this build has none of them. The root
    // window itself asks for full screen.
    initializeCloudServices(QStringLiteral("zadirav-ave"), cloud);
    QCoro::waitFor(loadStoredLogin());
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Zadirav/app/Main.qml")));
    return !engine.rootObjects().isEmpty();
}

int runApp(int argc, char* argv[]) {
    ScreenKeyboard::use();
    QGuiApplication app(argc, argv);
    configureApplication();
    support_log::install();
    restClient().setTimeout(startupClientTimeout());
    QQmlApplicationEngine engine;
    if (!startApp(engine))
        return 1;
    return QGuiApplication::exec();
}
