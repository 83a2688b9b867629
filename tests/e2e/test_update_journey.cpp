#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/network/app_helper.h"
#include "core/services/cloud_store.h"
#include "core/services/firestore_rest_store.h"
#include "core/services/qt_download_service.h"
#include "demo_restaurant.h"
#include "fake_dialog_service.h"
#include "fake_download.h"
#include "fake_push.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/update_app/app_check_update.h"
#include "ui/pages/update_app/update_app_notifier.h"
#include "ui/pages/update_app/update_app_providers.h"
#include "ui/pages/update_app/update_app_view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace test_update_journey {

using namespace std::chrono_literals;

namespace {

constexpr int stepWaitMs = 20000;

} // namespace

// Administrators publish a new release in the demo server's cloud store: the prompt offers it,
// the installer is downloaded from the demo server and handed to the installer; a release
// whose link is broken shows the message and the button again.
class TestUpdateJourney : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    DemoRestaurant server;
    std::shared_ptr<FakeOpener> opener = std::make_shared<FakeOpener>();

    void publish(const QString& version, const QString& path) {
        QCoro::waitFor(cloudStore().set(
            QStringLiteral("app/update"),
            {{"version", version.toStdString()},
             {"note", "Bản thử"},
             {"apk_link",
              QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path).toStdString()},
             {"time_release", cloudTimestamp(QDateTime::currentDateTime())}}));
    }

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        resetDevice();
        CloudWatch::pollInterval = 50ms;
        UpdateAppViewModel::pollInterval = 50ms;
        QVERIFY(server.start());
        setCloudStore(std::make_shared<FirestoreRestStore>(
            FirebaseOptions{QStringLiteral("http://127.0.0.1:%1").arg(server.port()),
                            QStringLiteral("demo"), QStringLiteral("demo-key")},
            platformHttpTransport()));
        setDownloadService(std::make_shared<QtDownloadService>());
        setExternalOpener(opener);
        setNetworkInfo(std::make_shared<FakeNetworkInfo>());
        UpdateAppNotifier::temporaryDirectory = temp.path();
        isAndroid = true;
    }
    void cleanupTestCase() {
        Registry::instance().clear();
        isAndroid = false;
        setCloudStore(nullptr);
        setDownloadService(nullptr);
        setExternalOpener(nullptr);
        setNetworkInfo(nullptr);
        server.stopServer();
    }

    void journey() {
        FakeDialogService dialogs;
        // The seeded release is this app's own: no prompt.
        QObject home;
        updateAppCheck().checkUpdateApp(&home);
        QTRY_VERIFY_WITH_TIMEOUT(
            checkUpdateAppProvider().hasData() && appUpdateProvider().hasData(), stepWaitMs);
        QCOMPARE(appUpdateProvider().value()->version, AppConfig::version);
        QVERIFY(dialogs.confirmActions.isEmpty());

        // A release whose link is broken: the download fails, nothing is opened.
        // Answer and spy first: publishing runs the event loop, so the prompt can come before
        // it returns.
        dialogs.actionAnswers = {true};
        QSignalSpy opens(&updateAppCheck(), &UpdateAppCheck::openRequested);
        publish(QStringLiteral("V1.3.0"), QStringLiteral("/downloads/missing.apk"));
        QTRY_COMPARE_WITH_TIMEOUT(opens.size(), 1, stepWaitMs);
        QCOMPARE(dialogs.confirmActions[0].title, QStringLiteral("Cập nhật phần mềm"));
        UpdateAppViewModel screen;
        screen.shown();
        QTRY_COMPARE_WITH_TIMEOUT(screen.view(), UpdateAppViewModel::NewVersion, stepWaitMs);
        screen.startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 1, stepWaitMs);
        QCOMPARE(dialogs.messages[0].message, QStringLiteral("Cập nhật lỗi, vui lòng thử lại"));
        QVERIFY(!updateAppProvider().isDownloading());
        QVERIFY(opener->openedFiles.isEmpty());

        // The working link: the whole installer is handed to the system's installer.
        publish(QStringLiteral("V1.3.0"), QStringLiteral("/downloads/app.apk"));
        QTRY_COMPARE_WITH_TIMEOUT(
            appUpdateProvider().value()->apkLink.endsWith(QStringLiteral("/downloads/app.apk")),
            true, stepWaitMs);
        screen.startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(opener->openedFiles.size(), 1, stepWaitMs);
        const QString path = updateAppProvider().apkPath();
        QCOMPARE(opener->openedFiles[0], path);
        QCOMPARE(path, temp.path() + QStringLiteral("/update_app/") + AppConfig::updateFileName);
        QCOMPARE(QFileInfo(path).size(), 64 * 1024);
        QVERIFY(!updateAppProvider().isDownloading());
        QCOMPARE(updateAppProvider().progressText(), QStringLiteral("100.0%"));
        QCOMPARE(dialogs.messages.size(), 1);
    }
};

ZADIRAV_TEST_MAIN(TestUpdateJourney)

} // namespace test_update_journey

#include "test_update_journey.moc"
