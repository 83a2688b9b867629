/*
 * Takes a device from first setup to the home screen against a local demo server that serves both
 * the cloud store and the restaurant's API. Order matters: confirming the offered configuration
 * saves the API address, the login needs that address, and a successful login leaves a token in
 * local storage before the login check and the root page are examined. The refused attempt and the
 * good one share one screen and one notifier, so the second also shows that the first left nothing
 * blocking.
 */
#include "app/app_start.h"
#include "configs/api_config.h"
#include "core/services/firestore_rest_store.h"
#include "core/storages/local_storage.h"
#include "demo_restaurant.h"
#include "fake_dialog_service.h"
#include "session/app_providers.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/config/config_notifier.h"
#include "ui/pages/config/config_providers.h"
#include "ui/pages/login/login_notifier.h"
#include "ui/pages/login/login_view_model.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QtTest>

namespace test_signin_journey {

using namespace std::chrono_literals;

namespace {

// Kept as a duration and turned into whole milliseconds in journey(), because the QTRY macros take
// an int: 20s becomes 20000.
constexpr auto journeyStepWait = 20s;

} // namespace

// A device is set up from the ready-made list of the demo server's cloud store, a waiter
// fails to sign in with a wrong password and then signs in; the root shows the home screen.
class TestSigninJourney : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        resetDevice();
        // Removes the login check's delay, so the test does not spend time waiting for it.
        setCheckLoginDelay(0ms);
        QVERIFY(server.start({}, {QStringLiteral("--api-key"), QStringLiteral("journey-key")}));
        // Built only after the server has started, since the port is known from then on. The key
        // is the same one the server was started with.
        setCloudStore(std::make_shared<FirestoreRestStore>(
            FirebaseOptions{QStringLiteral("http://127.0.0.1:%1").arg(server.port()),
                            QStringLiteral("demo"), QStringLiteral("journey-key")},
            platformHttpTransport()));
    }

    void cleanupTestCase() {
        // The store points at this server, so it is taken out before the server stops.
        setCloudStore(nullptr);
        server.stopServer();
    }

    void journey() {
        FakeDialogService dialogs;
        const int wait = int(std::chrono::milliseconds(journeyStepWait).count());

        // Setup from the ready-made list: only the active, non-local configuration is offered.
        RestaurantConfigsStream& configs = restaurantConfigsProvider();
        QTRY_VERIFY_WITH_TIMEOUT(!configs.isLoading(), wait);
        // Loading can also end in an error; the check prints that text and returns before value()
        // is dereferenced.
        QVERIFY2(configs.hasData(), qPrintable(configs.error()));
        QCOMPARE(configs.value()->size(), std::size_t(1));
        const RestaurantConfigModel offered = configs.value()->front();
        QCOMPARE(offered.name, QStringLiteral("Nhà hàng Mirelo Demo"));
        Config2Notifier setup;
        // Set before confirmConfig(), which is waited for to its end and so must find its answer
        // ready.
        dialogs.actionAnswers = {true};
        QCoro::waitFor(setup.confirmConfig(offered));
        QCOMPARE(dialogs.snackBars, QStringList{QStringLiteral("Thiết lập đã được lưu!")});
        const QString base = server.apiBase();
        QCOMPARE(localStorageProvider().getApiUrl(), base);
        // The endpoint must follow the saved address at once, without a restart, as the login
        // below relies on it.
        QCOMPARE(ApiConfig::login, base + QStringLiteral("/v1/login"));
        QCOMPARE(localStorageProvider().getRestaurantConfig(), std::optional(offered));
        disposeRestaurantConfigsProvider();

        // A wrong password: the reachability check passes on loopback, the server refuses.
        LoginViewModel screen;
        QTRY_COMPARE_WITH_TIMEOUT(
            screen.configLine(),
            QStringLiteral("Nhà hàng Mirelo Demo - 12 Lý Tự Trọng, Quận 1, TP. Hồ Chí Minh"), wait);
        LoginNotifier& login = loginProvider();
        // Typed with a space on each side and not changed again, so the later success shows that
        // the spaces do no harm.
        login.changeEmail(QStringLiteral(" waiter@zadirav.vn "));
        login.changePassword(QStringLiteral("wrong-password"));
        screen.pressLogin();
        QTRY_COMPARE_WITH_TIMEOUT(login.state().event, LoginEvent::errorOther, wait);
        QCOMPARE(login.messageResult(), QStringLiteral("Lỗi xác thực"));
        QCOMPARE(dialogs.messages.last().message, QStringLiteral("Lỗi xác thực"));
        // A refused login must leave no token behind.
        QCOMPARE(localStorageProvider().getToken(), QString());

        // The right password signs in; the login check now routes home.
        login.changePassword(QStringLiteral("123456"));
        // Only the password was changed; the address is still the one typed for the first attempt.
        screen.pressLogin();
        QTRY_COMPARE_WITH_TIMEOUT(login.state().event, LoginEvent::success, wait);
        QVERIFY(!localStorageProvider().getToken().isEmpty());
        QCOMPARE(localStorageProvider().getDataLogin()->restaurant->id, 1);
        // The login check finishes on its own after the login event, so it is polled before its
        // value is read.
        QTRY_VERIFY_WITH_TIMEOUT(checkLoginProvider().hasData(), wait);
        QVERIFY(*checkLoginProvider().value());

        // The root shows the home screen.
        QQmlApplicationEngine engine;
        QVERIFY(startApp(engine));
        // Reading the first root object relies on startApp() having succeeded, which the check
        // above ensures.
        auto* slot =
            engine.rootObjects().first()->findChild<QQuickItem*>(QStringLiteral("homeSlot"));
        QVERIFY(slot);
        // The page is chosen asynchronously; only the end of the source is compared, so its
        // location in the resources may change.
        QTRY_VERIFY_WITH_TIMEOUT(
            slot->property("source").toString().endsWith(QStringLiteral("HomePage.qml")), wait);
    }

private:
    DemoRestaurant server;
};

ZADIRAV_TEST_MAIN(TestSigninJourney)

} // namespace test_signin_journey

#include "test_signin_journey.moc"
