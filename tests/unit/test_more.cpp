/*
 * Runs the actions of the More screen against real local storage, a fake transport and a fake
 * dialog service, and checks what they change. A test seeds the storage, scripts the dialog
 * answers and server replies, awaits the action, then compares the stored rows with an earlier
 * snapshot. The effects on the selected order, cart, menu, order list and login are read through
 * their global providers. Answers have to be in place before the action that asks for them, and
 * snapshots are taken after the seeding.
 */
#include "await.h"
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/network/rest_client.h"
#include "core/storages/local_storage.h"
#include "fake_dialog_service.h"
#include "fake_push.h"
#include "fake_transport.h"
#include "fixture.h"
#include "session/app_providers.h"
#include "settled_value.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/order_type_view_model.h"
#include "ui/pages/login/login_notifier.h"
#include "ui/pages/menu/menu_id_notifier.h"
#include "ui/pages/more/more_notifier.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace test_more {

namespace {

const QString base = QStringLiteral("http://server.test/api");

// Goes through the JSON decoder instead of setting members, so a test can store an odd record,
// such as one whose name is a number.
LoginRepository login(const QByteArray& json) {
    return rec::fromJsonText<LoginRepository>(QString::fromUtf8(json));
}

// What the More screen leaves alone, seeded before each action.
void seedDevice() {
    const LocalStorage& storage = localStorageProvider();
    storage.setToken(QStringLiteral("tok-1"));
    storage.setDataLogin(login(R"({"data":{"name":"An"},"token":"tok-1","restaurant":{"id":7}})"));
    storage.setApiUrl(base);
    storage.changeStyle(2);
    storage.setEnableOrderOnline(true);
    storage.setDeviceId(4);
    // All three lists start with content, so that emptying one is visible. Clearing the cache
    // empties the first and the last; the order times between them have to survive.
    storage.writeText(LocalStorage::productsSelectingKey,
                      QStringLiteral(R"([{"order_id":5,"products":[]}])"));
    storage.writeText(LocalStorage::orderTime, QStringLiteral(R"([{"order_id":5,"products":[]}])"));
    storage.writeText(LocalStorage::policyForCheckout, QStringLiteral(R"([{"order_id":5}])"));
}

// Every stored row with its SQL type, as support staff would read the table.
QStringList storedRows() {
    QStringList rows;
    // The false keeps Qt from opening the connection if it is closed; the query then fails and the
    // result is the single row "unreadable".
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("zadirav_preferences"), false));
    // The sort makes two snapshots comparable line by line. typeof tells an empty text from a
    // missing value, which would both read as "" in the value column. A row looks like
    // token|text|tok-1.
    if (!query.exec(
            QStringLiteral("SELECT key, typeof(value), value FROM preferences ORDER BY key")))
        return {QStringLiteral("unreadable")};
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString() +
                    QLatin1Char('|') + query.value(2).toString();
    return rows;
}

// Works on a copy, so the caller's snapshot stays as it was. The bar after the key keeps "token"
// from also matching a longer key that begins with it. A key that is not in the table changes
// nothing.
QStringList withRow(QStringList rows, const QString& key, const QString& typedValue) {
    for (QString& row : rows)
        if (row.startsWith(key + QLatin1Char('|')))
            row = key + QLatin1Char('|') + typedValue;
    return rows;
}

} // namespace

// The More screen's state and actions: what they show, and exactly what they change on the
// device.
class TestMore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // Takes the wait out of the login check, which the logout and sign-in tests depend on.
        setCheckLoginDelay(std::chrono::milliseconds(0));
    }
    // Runs before each test and each data row, so recorded calls, scripted replies and dialogs
    // start empty every time.
    void init() {
        resetDevice();
        ApiConfig::changeApi(base);
        rest = std::make_shared<FakeTransport>();
        restClient().setTransport(rest);
        dialogs = std::make_unique<FakeDialogService>();
    }
    void cleanup() {
        dialogs.reset();
        // The platform flag and the network are globals that the device line test changes; putting
        // them back keeps its last row from reaching the next test.
        isAndroid = false;
        setNetworkInfo(nullptr);
    }
    // The rest client is not owned by this class, so the last fake transport has to be taken out
    // of it at the end.
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void initShowsTheStoredLogin_data() {
        QTest::addColumn<QByteArray>("record"); // empty: none stored
        QTest::addColumn<bool>("hasUser");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("restaurant");
        QTest::newRow("full")
            << QByteArray(R"({"data":{"name":"An","email":"an@x.vn","image":"http://i/a.png"},)"
                          R"("restaurant":{"id":1,"name":"Quán Mộc","address":"12 Lý"}})")
            << true << "An"
            << "an@x.vn"
            << "Quán Mộc";
        // A user without a name or e-mail still counts as a user; only the texts fall back. The
        // next row expects the same for a name that is a number, which must not be shown as "5".
        QTest::newRow("no name or e-mail")
            << QByteArray(R"({"data":{"id":3},"restaurant":{"id":1}})") << true << "User"
            << "Email"
            << "";
        QTest::newRow("name of another type")
            << QByteArray(R"({"data":{"name":5,"email":null}})") << true << "User"
            << "Email"
            << "";
        // The texts are the same as for a user without a name, so hasUser is what tells the two
        // cases apart.
        QTest::newRow("no record") << QByteArray() << false << "User"
                                   << "Email"
                                   << "";
    }
    void initShowsTheStoredLogin() {
        QFETCH(QByteArray, record);
        QFETCH(bool, hasUser);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, restaurant);
        if (!record.isEmpty())
            localStorageProvider().setDataLogin(login(record));
        localStorageProvider().setEnableOrderOnline(true);
        MoreNotifier& more = moreProvider();
        QSignalSpy changes(&more, &MoreNotifier::stateChanged);
        await(more.init());
        QVERIFY(changes.size() >= 2); // loading, then the state
        QCOMPARE(more.state().event, MoreEvent::normal);
        QCOMPARE(more.hasUser(), hasUser);
        QCOMPARE(more.userName(), name);
        QCOMPARE(more.userEmail(), email);
        QCOMPARE(more.restaurantName(), restaurant);
        QVERIFY(more.enableOrderOnline());
        // The version is compared as the finished text, so a new version number has to be entered
        // here as well.
        QCOMPARE(MoreNotifier::versionText(), QStringLiteral("Phiên bản V1.2.0"));
    }

    void deviceLineReadsUnknownUntilKnown_data() {
        QTest::addColumn<bool>("android");
        QTest::addColumn<int>("deviceId"); // 0: none stored
        QTest::addColumn<QString>("ip");   // "": the network does not say
        QTest::addColumn<QString>("wifi");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all known") << true << 4 << "192.168.1.20"
                                   << "Quán-WiFi"
                                   << "Mã thiết bị: 4\nĐịa chỉ IP: 192.168.1.20\n"
                                      "Mạng kết nối: Quán-WiFi";
        QTest::newRow("no number yet") << true << 0 << "192.168.1.20"
                                       << ""
                                       << "Mã thiết bị: Không xác định\nĐịa chỉ IP: "
                                          "192.168.1.20\nMạng kết nối: Không xác định";
        // The stored number and the network are both there, yet off Android all three parts read
        // as unknown.
        QTest::newRow("not android") << false << 4 << "192.168.1.20"
                                     << "Quán-WiFi"
                                     << "Mã thiết bị: Không xác định\nĐịa chỉ IP: Không xác "
                                        "định\nMạng kết nối: Không xác định";
    }
    void deviceLineReadsUnknownUntilKnown() {
        QFETCH(bool, android);
        QFETCH(int, deviceId);
        QFETCH(QString, ip);
        QFETCH(QString, wifi);
        QFETCH(QString, shown);
        isAndroid = android;
        if (deviceId > 0)
            localStorageProvider().setDeviceId(deviceId);
        auto network = std::make_shared<FakeNetworkInfo>();
        if (!ip.isEmpty())
            network->ip = ip;
        if (!wifi.isEmpty())
            network->name = wifi;
        setNetworkInfo(network);
        MoreNotifier& more = moreProvider();
        await(more.init());
        // The text is polled, because the network details may arrive only after init() has
        // finished.
        QTRY_COMPARE(more.deviceText(), shown);
    }

    void clearCacheEmptiesExactlyTwoKeys() {
        seedDevice();
        const auto before = storedRows();
        localStorageProvider().clearCache();
        // The expected table is the snapshot with two rows replaced, so a change to another row, a
        // lost row or an added one fails as well. A cleared list is the text "[]", and its row
        // stays in the table.
        QCOMPARE(storedRows(),
                 withRow(withRow(before, QStringLiteral("products_selecting_key"), "text|[]"),
                         QStringLiteral("policy_for_checkout"), "text|[]"));
    }

    void clearCacheAsksFirst_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void clearCacheAsksFirst() {
        QFETCH(bool, confirmed);
        seedDevice();
        // 5 is the order_id in the seeded cart, so the selected order has a cart to lose.
        homeProvider().changeOrderSelect(OrderModel{5, QStringLiteral("A1"), QString()});
        Async<std::optional<ProductSelectingModel>>& cart = productsSelectingByOrderProvider();
        // There are two optionals here: the outer one is empty while nothing has settled, the
        // inner one when the order has no cart. After clearing, the outer must be filled and the
        // inner empty. Reading the cart now makes that a change and not a first read.
        QVERIFY(settledValue(cart).value_or(std::nullopt).has_value());
        // Taken after the order is selected, so that only what clearCache() writes can make a
        // difference.
        const auto before = storedRows();

        // The answer is queued first, as the question comes up while clearCache() is being
        // awaited.
        dialogs->actionAnswers = {confirmed};
        await(moreProvider().clearCache());
        QCOMPARE(dialogs->confirmActions.size(), 1);
        QCOMPARE(dialogs->confirmActions[0].title, QStringLiteral("Xoá bộ nhớ đệm"));
        QCOMPARE(dialogs->confirmActions[0].body,
                 QStringLiteral("Xoá dữ liệu các món ăn đang chọn và các thông tin thanh toán đã "
                                "lưu trên thiết bị hiện tại"));
        // The dialog was still shown, as checked above, but a refusal leaves the table alone and
        // brings no message.
        if (!confirmed) {
            QCOMPARE(storedRows(), before);
            QVERIFY(dialogs->snackBars.isEmpty());
            return;
        }
        QCOMPARE(localStorageProvider().getListText(LocalStorage::productsSelectingKey),
                 QStringLiteral("[]"));
        QCOMPARE(dialogs->snackBars, QStringList{"Xoá bộ nhớ đệm thành công!"});
        // The open cart reads empty at once.
        QCOMPARE(settledValue(cart), std::optional<std::optional<ProductSelectingModel>>(
                                         std::optional<ProductSelectingModel>()));
    }

    void logoutEmptiesOnlyTheToken() {
        seedDevice();
        // The check has to give true before the logout, so that false at the end can only come
        // from running it again.
        QVERIFY(settledValueOf(checkLoginProvider()));
        homeProvider().changeOrderSelect(OrderModel{5, QStringLiteral("A1"), QString()});
        const auto before = storedRows();
        MoreNotifier& more = moreProvider();
        QSignalSpy closes(&more, &MoreNotifier::closeRequested);

        dialogs->actionAnswers = {false};
        await(more.confirmLogout());
        QCOMPARE(storedRows(), before);
        QCOMPARE(closes.size(), 0);

        dialogs->actionAnswers = {true};
        await(more.confirmLogout());
        // Index 1, as the question that was cancelled above is recorded at 0.
        QCOMPARE(dialogs->confirmActions[1].title, QStringLiteral("Đăng xuất"));
        QCOMPARE(dialogs->confirmActions[1].body,
                 QStringLiteral("Xác nhận rằng bạn muốn đăng xuất?"));
        // The token is text "", not a missing value; every other row is as it was.
        QCOMPARE(storedRows(), withRow(before, QStringLiteral("token"), "text|"));
        QCOMPARE(closes.size(), 1);
        QVERIFY(!homeProvider().hasOrderSelect());
        // The login check runs again and finds no token: the login screen shows.
        QCOMPARE(settledValueOf(checkLoginProvider()), false);
    }

    void updateDataReloadsAndStaysOpen_data() {
        QTest::addColumn<bool>("menuFails");
        QTest::newRow("menu loads") << false;
        QTest::newRow("menu fails") << true;
    }
    void updateDataReloadsAndStaysOpen() {
        QFETCH(bool, menuFails);
        answerMenu(menuFails);
        homeProvider().changeOrderSelect(OrderModel{5, QStringLiteral("A1"), QString()});
        // Called for its effect: any request the provider sends on creation is then part of the
        // count below, and the reload shows as exactly one more.
        ordersProvider();
        const int orderCalls = callsTo("/v2/list-table-using");
        MoreNotifier& more = moreProvider();
        QSignalSpy closes(&more, &MoreNotifier::closeRequested);
        await(more.updateData());
        QVERIFY(!homeProvider().hasOrderSelect());
        // One call in both rows: a menu that fails is not asked for a second time.
        QCOMPARE(callsTo("/v1/make-waiter-restaurant-category"), 1);
        QCOMPARE(menuIdProvider().pageState(),
                 menuFails ? MenuIdNotifier::ErrorLoading : MenuIdNotifier::Normal);
        // Polled, since the order list may be asked for only after updateData() has finished.
        QTRY_COMPARE(callsTo("/v2/list-table-using"), orderCalls + 1);
        // The message is the same when the menu fails; the failure is seen in the menu's page
        // state above.
        QCOMPARE(dialogs->snackBars, QStringList{"Cập nhật dữ liệu thành công!"});
        QCOMPARE(closes.size(), 0);
    }

    // Sign out, then a new sign-in: nothing of the previous session stays in memory, and a
    // menu that had failed loads again.
    void newSignInStartsAfresh() {
        // This and the next steps leave things behind for the new sign-in to drop: a failed menu,
        // order type 1 and a selected order.
        answerMenu(true);
        await(menuIdProvider().init());
        QCOMPARE(menuIdProvider().pageState(), MenuIdNotifier::ErrorLoading);
        localStorageProvider().setTypeOrderWaiter(1);
        // The storage was written directly, so the provider has to be told to read it again. The
        // label checked next shows that the old session really had the other type.
        typeOrderWaiterProvider().refresh();
        QCOMPARE(settledValue(typeOrderWaiterProvider()),
                 std::optional(QStringLiteral("Bán Online")));
        homeProvider().changeOrderSelect(OrderModel{5, QStringLiteral("A1"), QString()});
        localStorageProvider().setToken(QStringLiteral("tok-1"));
        dialogs->actionAnswers = {true};
        await(moreProvider().confirmLogout());

        // The reply brings another user, token and restaurant, as if a second waiter signed in on
        // the same device.
        rest->answers = {FakeTransport::reply(
            200, R"({"status":200,"data":{"name":"Bình"},"token":"tok-2","restaurant":{"id":9}})")};
        loginProvider().changeEmail(QStringLiteral("waiter2"));
        loginProvider().changePassword(QStringLiteral("123456"));
        await(loginProvider().onLogin());
        QCOMPARE(loginProvider().state().event, LoginEvent::success);
        QVERIFY(!homeProvider().hasOrderSelect());
        QCOMPARE(settledValue(typeOrderWaiterProvider()),
                 std::optional(QStringLiteral("Tại nhà hàng")));
        // The number and the label above have to go back together; the 1 stored by the previous
        // session must not carry over into either.
        QCOMPARE(AppHelper::typeOrder, 2);
        // Loading and not ErrorLoading: the earlier failure is forgotten, and no dishes are held
        // yet.
        QCOMPARE(menuIdProvider().pageState(), MenuIdNotifier::Loading);
        QVERIFY(!menuIdProvider().hasProducts());
    }

private:
    // Drops the outer optional: a value that has not settled reads as T{}, which is false for the
    // login check.
    template <class T> static T settledValueOf(Async<T>& value) {
        return settledValue(value).value_or(T{});
    }
    // Compares only the end of the path, so neither the server address and its /api prefix nor a
    // query string affects the count. It covers the current test alone, as each one has its own
    // transport.
    int callsTo(const char* path) const {
        int count = 0;
        for (const HttpRequest& call : rest->calls)
            count += QUrl(call.url).path().endsWith(QLatin1String(path)) ? 1 : 0;
        return count;
    }
    // Answers by path from now on. Only the category request can fail; dishes and orders load
    // either way, so a test sees the effect of that one failure.
    void answerMenu(bool fails) {
        const QByteArray categories = readFixture(QStringLiteral("menu_categories.json"));
        const QByteArray products = readFixture(QStringLiteral("menu_products.json"));
        const QByteArray orders = readFixture(QStringLiteral("orders.json"));
        // Captures by value, because the handler is called long after this function has returned
        // and its local texts are gone.
        rest->handler = [=](const HttpRequest& request) {
            const QString path = QUrl(request.url).path();
            // The failing reply carries the same body as the good one, so the status of 500 alone
            // has to be taken as the error.
            if (path.endsWith(QLatin1String("category")))
                return HttpResponse{fails ? 500 : 200, categories, {}};
            if (path.endsWith(QLatin1String("menu-search")))
                return HttpResponse{200, products, {}};
            // Anything that is neither categories nor dishes gets the orders, so a test that needs
            // another reply has to script it separately.
            return HttpResponse{200, orders, {}};
        };
    }

    // Shared with the rest client, which sends through it, while the tests script its replies and
    // read its calls here.
    std::shared_ptr<FakeTransport> rest;
    // Lives for one test: made in init() and destroyed first thing in cleanup(), with its queued
    // answers and recorded dialogs.
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_MAIN(TestMore)

} // namespace test_more

#include "test_more.moc"
