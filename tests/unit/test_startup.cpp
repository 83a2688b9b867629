/*
 * Seeds the device store, starts the app or one part of it, and checks what the start leaves in
 * the store, in process-wide settings and on the route. Results are read from statics and from
 * providers that load asynchronously, so stored values are written before a provider is asked or
 * refreshed, and data, error or route are read once loading has ended. The statics outlive a test:
 * init() resets the store, style, token and order type, while the login delay and the cloud store
 * are put back by the tests that change them.
 */
#include "app/app_start.h"
#include "app/app_state.h"
#include "configs/api_config.h"
#include "configs/custom_style.h"
#include "core/network/app_helper.h"
#include "core/services/cloud_store.h"
#include "core/storages/local_storage.h"
#include "local_http_server.h"
#include "session/app_providers.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace test_startup {

using namespace std::chrono_literals;

namespace {

// The digits are alpha, red, green, blue, so the leading FF means fully opaque. These are the main
// colours by which the tests tell which style is active.
const QColor mirelo = QColor::fromRgba(0xFFFCB040);
const QColor kaviro = QColor::fromRgba(0xFFA32423);

// Writes a raw value, as a damaged or hand-edited store would hold it.
void seedRaw(const QString& key, const QVariant& value) {
    localStorageProvider().getToken(); // creates the table
    {
        // The connection has its own name, so it does not replace the default one. The block
        // around it matters: the database and query objects must be gone before removeDatabase(),
        // or Qt warns that the connection is still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(LocalStorage::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // REPLACE is needed because the key may already be stored: damagedSettingIsResetAndTold
        // sets a good token before the token row overwrites it here.
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO preferences(key, value) VALUES(?, ?)"));
        query.addBindValue(key);
        // Bound as a QVariant, the value reaches SQLite with its own type: qint64(7) is bound as
        // an integer, not as the text "7". The wrongly typed settings in the tests depend on this.
        query.addBindValue(value);
        QVERIFY(query.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// Reads past LocalStorage, so a test sees what is in the file and not a default put in its place.
// With no row for the key the result stays an invalid QVariant, which is how a removed setting is
// recognised.
QVariant rawValue(const QString& key) {
    QVariant value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(LocalStorage::databasePath());
        db.open();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
        query.addBindValue(key);
        if (query.exec() && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return value;
}

// True for an error as well as for data, so callers check hasData() or hasError() afterwards. It
// is meant for QTRY_VERIFY, which keeps the event loop running while the provider loads.
template <class T> bool settled(Async<T>& value) {
    return !value.isLoading();
}

// Name and logo are optional so that a record without them can be built. Everything else is fixed,
// so two calls with the same arguments give equal records, which userInfoReadsRecord uses for its
// comparison.
LoginRepository loginWith(std::optional<QString> name, std::optional<QString> logo) {
    LoginRepository login;
    login.token = QStringLiteral("abc");
    RestaurantModel restaurant;
    restaurant.id = 3;
    restaurant.name = std::move(name);
    restaurant.logo = std::move(logo);
    login.restaurant = restaurant;
    return login;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // Keeps the wait before the login check short for the whole run. init() does not set it
        // again, so a test that changes the delay has to restore it.
        setCheckLoginDelay(10ms);
    }
    // QtTest calls this before every data row too, not just once per test function. Order type 0
    // is neither of the stored values 1 and 2 used below, so a later 2 must have been set by the
    // code under test.
    void init() {
        resetDevice();
        CustomStyle::instance().changeStyleMirelo();
        AppHelper::token.clear();
        AppHelper::typeOrder = 0;
    }
    void cleanupTestCase() { resetDevice(); }

    void startUpLoadsLoginAndResetsOrderType() {
        localStorageProvider().setToken(QStringLiteral("abc"));
        localStorageProvider().setTypeOrderWaiter(
            1); // the waiter chose online sale before the restart
        QQmlApplicationEngine engine;
        // The checks follow without any waiting, so the token and the order type must already be
        // loaded when startApp() returns.
        QVERIFY(startApp(engine));
        QCOMPARE(AppHelper::token, QStringLiteral("abc"));
        QCOMPARE(AppHelper::typeOrder, 2);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 2);
    }

    void cloudSettingsStartTheCloudStoreOffAndroid() {
        QVERIFY(!isAndroid);
        LocalHttpServer cloud;
        // Answers any request with one document in the cloud store's wire form, where a value is
        // wrapped by type. The test expects it unwrapped: {"stringValue":"Mirelo"} becomes plain
        // "Mirelo".
        cloud.handler = [](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{
                200, "{\"documents\":[{\"name\":\"projects/p/databases/(default)/documents/"
                     "configs/demo\",\"fields\":{\"name\":{\"stringValue\":\"Mirelo\"}}}]}"};
        };
        QQmlApplicationEngine engine;
        QVERIFY(startApp(
            engine, FirebaseOptions{cloud.baseUrl(), QStringLiteral("p"), QStringLiteral("k")}));
        QList<CloudDocument> documents;
        QString error;
        const QString configs = QStringLiteral("configs");
        // The lambda captures locals by reference and is itself a temporary. That works because
        // waitFor() blocks until the coroutine has finished, inside the same full expression. The
        // error is kept as text so that the test can clean up before it judges the result.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                documents = co_await cloudStore().documents(configs);
            } catch (const CloudError& e) {
                error = QString::fromUtf8(e.what());
            }
        }());
        // Done before the checks, because a failing QVERIFY returns from the function at once and
        // would leave the global store set up for a local server that no longer exists.
        setCloudStore(nullptr);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(documents.size(), 1);
        QCOMPARE(documents[0].data["name"], "Mirelo");
        // Reading the first request is valid here because the document checked above can only have
        // come from an answered request. The "p" in the path is the project passed in the options.
        QVERIFY(cloud.requests[0].target.startsWith(
            "/v1/projects/p/databases/(default)/documents/configs"));
    }

    // The style is named in the environment, not through QQuickStyle, so that the app does not
    // link the controls' libraries; the controls must still come out in it.
    void controlsTakeTheBasicStyle() {
        QQmlApplicationEngine engine;
        QVERIFY(startApp(engine));
        QQmlComponent button(&engine);
        button.setData("import QtQuick.Controls\nButton {}", QUrl());
        // create() hands ownership to the caller and gives null if the QML does not load, in which
        // case errorString() tells why. The engine is declared first, so it is destroyed after the
        // button and its component.
        std::unique_ptr<QObject> made(button.create());
        QVERIFY2(made, qPrintable(button.errorString()));
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
    }

    void startUpOnFreshDevice() {
        QQmlApplicationEngine engine;
        QVERIFY(startApp(engine));
        QCOMPARE(AppHelper::token, QString());
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 2);
    }

    // With isChangeType false the order type ends as 2 whatever was stored; with true the stored
    // one is kept. So a stored 1 becomes 2 in the first row and stays 1 in the third. The test
    // expects the result both in AppHelper and in the store.
    void initTokenAndTypeOrder_data() {
        QTest::addColumn<int>("storedType");
        QTest::addColumn<bool>("isChangeType");
        QTest::addColumn<int>("typeOrder");
        QTest::newRow("login resets online") << 1 << false << 2;
        QTest::newRow("login keeps restaurant") << 2 << false << 2;
        QTest::newRow("picked online kept") << 1 << true << 1;
        QTest::newRow("picked restaurant kept") << 2 << true << 2;
    }

    void initTokenAndTypeOrder() {
        QFETCH(int, storedType);
        QFETCH(bool, isChangeType);
        QFETCH(int, typeOrder);
        localStorageProvider().setToken(QStringLiteral("tok"));
        localStorageProvider().setTypeOrderWaiter(storedType);
        QCoro::waitFor(AppHelper::initTokenAndTypeOrder(isChangeType));
        QCOMPARE(AppHelper::token, QStringLiteral("tok"));
        QCOMPARE(AppHelper::typeOrder, typeOrder);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), typeOrder);
    }

    void checkLogin_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("style"); // 0: nothing stored
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QColor>("mainColor");
        QTest::newRow("fresh device") << QString() << QString() << 0 << false << mirelo;
        QTest::newRow("token, Kaviro") << "abc"
                                       << "http://10.0.0.2:8000" << 2 << true << kaviro;
        QTest::newRow("logged out") << ""
                                    << "http://10.0.0.2:8000" << 1 << false << mirelo;
        // A stored style 3 ends in the Mirelo colour, just as a device with no stored style does.
        QTest::newRow("other style") << "abc"
                                     << "https://pos.example" << 3 << true << mirelo;
    }

    void checkLogin() {
        QFETCH(QString, token);
        QFETCH(QString, base);
        QFETCH(int, style);
        QFETCH(bool, loggedIn);
        QFETCH(QColor, mainColor);
        // A null token, an empty base and style 0 mean that the setting is not written at all, so
        // the fresh-device row runs with nothing stored.
        if (!token.isNull())
            localStorageProvider().setToken(token);
        if (!base.isEmpty())
            localStorageProvider().setApiUrl(base);
        if (style)
            localStorageProvider().changeStyle(style);
        CustomStyle::instance().changeStyleKaviro(); // so a Mirelo result is visible too
        // A leftover address makes a missing update visible. The check has to replace the base and
        // the paths built from it even when no base is stored: the fresh-device row expects an
        // empty base and a login path of just "/v1/login".
        ApiConfig::changeApi(QStringLiteral("http://stale"));

        Async<bool>& check = checkLoginProvider();
        QVERIFY(check.isLoading());
        QTRY_VERIFY(settled(check));
        QVERIFY2(check.hasData(), qPrintable(check.error()));
        QCOMPARE(*check.value(), loggedIn);
        QCOMPARE(ApiConfig::baseUrl, base);
        QCOMPARE(ApiConfig::login, base + QStringLiteral("/v1/login"));
        QCOMPARE(ApiConfig::printInBillOrder, base + QStringLiteral("/v2/print-in-bill-order"));
        QCOMPARE(CustomStyle::instance().mainColor(), mainColor);
    }

    void checkLoginWaitsAndReloadsOnRefresh() {
        setCheckLoginDelay(150ms);
        QElapsedTimer timer;
        // Started before the provider is asked, so the measured time covers the whole delay.
        timer.start();
        Async<bool>& check = checkLoginProvider();
        QTRY_VERIFY(settled(check));
        QVERIFY(timer.elapsed() >= 150);
        QCOMPARE(*check.value(), false);

        localStorageProvider().setToken(QStringLiteral("abc"));
        check.refresh();
        // refresh() must return to loading at once. Otherwise the wait below would pass
        // immediately on the old result, false, before the new token was read.
        QVERIFY(check.isLoading());
        QTRY_VERIFY(settled(check));
        QCOMPARE(*check.value(), true);
        setCheckLoginDelay(10ms);
    }

    // A setting seeded with a value of another type goes back to its default, and the start
    // ends on a screen that says so with a button, never on an empty one.
    void damagedSettingIsResetAndTold_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // A piece of the notice that names the reset setting to the user: the interface style, the
        // login session or the server address.
        QTest::addColumn<QString>("told");
        QTest::newRow("style as text")
            << "app_style" << QVariant(QStringLiteral("kaviro")) << "kiểu giao diện";
        QTest::newRow("token as integer") << "token" << QVariant(qint64(7)) << "phiên đăng nhập";
        QTest::newRow("base as integer")
            << "api_url_config" << QVariant(qint64(8080)) << "địa chỉ máy chủ";
    }

    void damagedSettingIsResetAndTold() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, told);
        // Stored before the damage, so that the style and base rows still have a login and end at
        // Home. In the token row seedRaw() overwrites it, the reset removes it, and the route ends
        // at Login.
        localStorageProvider().setToken(QStringLiteral("abc"));
        seedRaw(key, value);
        CustomStyle::instance().changeStyleKaviro();
        AppState state;
        Async<bool>& check = checkLoginProvider();
        QTRY_VERIFY(settled(check));
        // A damaged setting does not make the check fail: it ends with data, and the notice
        // carries the message.
        QVERIFY2(check.hasData(), qPrintable(check.error()));
        QCOMPARE(state.route(), AppState::Notice);
        QVERIFY2(state.startText().contains(told), qPrintable(state.startText()));
        QVERIFY(state.startText().contains(QStringLiteral("vẫn giữ nguyên")));
        // The damaged row is deleted, not overwritten with the default, so the next start finds
        // nothing stored for this key.
        QVERIFY(!rawValue(key).isValid());
        QCOMPARE(CustomStyle::instance().mainColor(), mirelo); // the default style
        state.acknowledgeNotice();
        QCOMPARE(state.route(), key == QStringLiteral("token") ? AppState::Login : AppState::Home);
        QCOMPARE(state.startText(), QString());
    }

    // The store cannot be read at all: a screen that says so and offers to try again.
    void unreadableStoreEndsOnAScreenWithAButton() {
        Async<bool>& check = checkLoginProvider();
        QTRY_VERIFY(settled(check));
        const QString path = LocalStorage::databasePath();
        // No folder can be created under /proc, so SQLite cannot open or create a file there. The
        // first check has already finished on the good store, which makes the refresh below the
        // one that fails.
        LocalStorage::setDatabasePath(QStringLiteral("/proc/no-such-folder/storage.sqlite"));
        check.refresh();
        QTRY_VERIFY(settled(check));
        AppState state;
        // Read without waiting: a state created after the check has failed takes its route from
        // that result straight away.
        QCOMPARE(state.route(), AppState::Problem);
        QVERIFY2(state.startText().contains(QStringLiteral("Thử lại")),
                 qPrintable(state.startText()));
        LocalStorage::setDatabasePath(path);
        // The good path is back by now, so the retry can read the store. It holds no token, hence
        // Login and not Home.
        state.refreshLogin();
        QTRY_COMPARE(state.route(), AppState::Login);
    }

    void route() {
        localStorageProvider().setToken(QStringLiteral("abc"));
        AppState state;
        QSignalSpy routeChanged(&state, &AppState::routeChanged);
        QCOMPARE(state.route(), AppState::Splash);
        QTRY_COMPARE(state.route(), AppState::Home);
        localStorageProvider().setToken(QString());
        state.refreshLogin();
        // The splash returns as soon as the refresh begins, before the new result is known.
        QCOMPARE(state.route(), AppState::Splash);
        QTRY_COMPARE(state.route(), AppState::Login);
        // The spy is attached while the route is Splash, so the changes it must see are to Home,
        // back to Splash and to Login. More signals than these three are allowed.
        QVERIFY(routeChanged.size() >= 3);
    }

    void userInfoFailsWithoutRecord() {
        Async<LoginRepository>& info = userInfoProvider();
        QTRY_VERIFY(settled(info));
        QVERIFY(info.hasError());
    }

    void userInfoReadsRecord() {
        localStorageProvider().setDataLogin(loginWith(QStringLiteral("Sen"), std::nullopt));
        Async<LoginRepository>& info = userInfoProvider();
        QTRY_VERIFY(settled(info));
        // The record comes back from the store equal to the one written, with the missing logo
        // still missing.
        QCOMPARE(info.value(), std::optional(loginWith(QStringLiteral("Sen"), std::nullopt)));
        QCOMPARE(info.data()
                     .toMap()
                     .value(QStringLiteral("restaurant"))
                     .toMap()
                     .value(QStringLiteral("name")),
                 QVariant(QStringLiteral("Sen")));
    }

    void userInfoFailsOnDamagedRecord() {
        // Both braces are left open, so this is not valid JSON.
        const QString damaged = QStringLiteral("{\"restaurant\": {\"name\": \"Sen\"");
        seedRaw(QStringLiteral("data_login"), damaged);
        Async<LoginRepository>& info = userInfoProvider();
        QTRY_VERIFY(settled(info));
        QVERIFY(info.hasError());
        // Unlike the damaged settings above, a damaged login record is left in the store as it
        // was. The splash falls back to the default title and no image.
        QCOMPARE(rawValue(QStringLiteral("data_login")), QVariant(damaged));
        AppState state;
        QCOMPARE(state.splashTitle(), QStringLiteral("ZADIRAV AVE"));
        QCOMPARE(state.splashImage(), QString());
    }

    void splashTexts_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("logo");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image");
        // A test row stores values by their exact type, so a bare std::nullopt would not match the
        // optional columns.
        const std::optional<QString> none;
        QTest::newRow("no record") << false << none << none << "ZADIRAV AVE"
                                   << "";
        // The title is the name in capitals, accented letters included: "Nhà hàng Sen" becomes
        // "NHÀ HÀNG SEN". The logo address is passed on unchanged.
        QTest::newRow("restaurant")
            << true << std::optional(QStringLiteral("Nhà hàng Sen"))
            << std::optional(QStringLiteral("http://h/logo.png")) << "NHÀ HÀNG SEN"
            << "http://h/logo.png";
        QTest::newRow("no name, no logo") << true << none << none << "ZADIRAV AVE"
                                          << " ";
    }

    void splashTexts() {
        QFETCH(bool, stored);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, logo);
        QFETCH(QString, title);
        QFETCH(QString, image);
        if (stored)
            localStorageProvider().setDataLogin(loginWith(name, logo));
        AppState state;
        // The title and image come from the stored login record, so they are compared only after
        // the state has finished loading it.
        QTRY_VERIFY(!state.userInfo()->isLoading());
        QCOMPARE(state.splashTitle(), title);
        QCOMPARE(state.splashImage(), image);
        QCOMPARE(AppState::copyright(), QStringLiteral("© RADAVOZ.ERO"));
    }
};

ZADIRAV_TEST_MAIN(TestStartup)

} // namespace test_startup

#include "test_startup.moc"
