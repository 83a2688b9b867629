/*
 * Checks what the order, category, product and user clients send and how they treat the answers,
 * with the network, cloud store and push service replaced by fakes. A test queues answers or
 * installs a handler, runs one client call to its end through runTask, then looks at the recorded
 * requests, the outcome and the log entries in the fake cloud. Bodies are compared byte for byte,
 * so key order and number format are part of what is checked. The fakes sit in process-wide
 * services and are renewed before each test.
 */
#include "configs/api_config.h"
#include "core/network/app_exception.h"
#include "core/network/app_helper.h"
#include "core/network/category_client.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/network/rest_client.h"
#include "core/network/standard_retry.h"
#include "core/network/user_client.h"
#include "core/services/firebase_message_service.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_push.h"
#include "fake_transport.h"
#include "fixture.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_order_client {

namespace {

// The id 41 returns in the expected bodies as order_id and in the bill query as order_id=41.
const OrderModel selected{41, QStringLiteral("B1,B2"), QStringLiteral("DH-041")};

// Supplies restaurant 3 and waiter 9 for the request bodies. Tests that skip it see null in their
// place, also in the log path restaurants/null/logs.
void storeLogin() {
    LoginRepository login;
    login.restaurant = RestaurantModel{};
    login.restaurant->id = 3;
    login.waiterId = 9;
    localStorageProvider().setDataLogin(login);
}

// Builds a menu dish with count as the selected quantity. A missing price or discount stays
// nullopt and is sent as null, not as 0.
ProductModel dish(int id, std::optional<QString> price, int count,
                  std::optional<QString> discount = std::nullopt) {
    ProductModel p;
    p.id = id;
    p.unitPrice = std::move(price);
    p.discountPrice = std::move(discount);
    p.numberSelecting = count;
    p.categoryId = 2;
    return p;
}

// Decodes the stored string as UTF-8, so logged Vietnamese texts such as "Gọi món" can be compared
// as QString.
QString text(const rec::Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

// Q_OBJECT in a .cpp file needs the generated .moc file, which is why it is included at the end.
class TestOrderClient : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeTransport> rest;
    std::shared_ptr<FakeCloud> cloud;
    // The pauses the retry policy asked for, in order. Their number is one less than the number of
    // attempts.
    QList<std::chrono::milliseconds> waits;

    // The first request's body. value(0) gives an empty request when nothing was sent, so the
    // comparison fails instead of reading past the end of the list.
    QByteArray sentBody() const { return rest->calls.value(0).body; }

private slots:
    void initTestCase() { prepareTestEnvironment(); }

    // Everything is built anew, so requests, log entries and pauses from one test cannot be
    // counted in the next.
    void init() {
        resetDevice();
        rest = std::make_shared<FakeTransport>();
        restClient().setTransport(rest);
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        setNetworkInfo(std::make_shared<FakeNetworkInfo>());
        FirebaseMessageService::setTransport(std::make_shared<FakeTransport>());
        FirebaseMessageService::setSettings(
            MessagingSettings{QStringLiteral("http://push/send"), QStringLiteral("k")});
        ApiConfig::changeApi(QStringLiteral("http://server"));
        waits.clear();
        // Notes the pause and returns at once, so retries can be counted without waiting for them.
        RetryPolicy::sleeper() = [this](std::chrono::milliseconds wait) -> QCoro::Task<> {
            waits << wait;
            co_return;
        };
    }
    void cleanup() {
        // The tests that read the cloud log switch this global on; left on, it would carry over
        // into the tests after them.
        isAndroid = false;
        RetryPolicy::restoreDefaults();
    }
    // Takes the fakes out of the process-wide services, which would otherwise hold on to them
    // after this class is done.
    void cleanupTestCase() {
        restClient().setTransport(nullptr);
        setCloudStore(nullptr);
        setNetworkInfo(nullptr);
        FirebaseMessageService::setTransport(nullptr);
        FirebaseMessageService::setSettings(std::nullopt);
    }

    // The table numbers travel as text in brackets, "[3, 7]", not as a JSON array, and no tables
    // gives "[]". Without a login record the restaurant and waiter keys are still present, with
    // null as their value.
    void tableOrderBody_data() {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<int>("orderId");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("create for tables 3 and 7")
            << true << QList<int>{3, 7} << 0
            << QByteArray(
                   R"({"lat":"0","long":"0","order_id":0,"payment_type":25,"restaurant_id":3,)"
                   R"("table_id":"[3, 7]","total":0,"waiter_id":9,"waiter_id_transfer":null})");
        QTest::newRow("cancel")
            << true << QList<int>{} << 41
            << QByteArray(
                   R"({"lat":"0","long":"0","order_id":41,"payment_type":25,"restaurant_id":3,)"
                   R"("table_id":"[]","total":0,"waiter_id":9,"waiter_id_transfer":null})");
        QTest::newRow("no login record")
            << false << QList<int>{5} << 41
            << QByteArray(
                   R"({"lat":"0","long":"0","order_id":41,"payment_type":25,"restaurant_id":null,)"
                   R"("table_id":"[5]","total":0,"waiter_id":null,"waiter_id_transfer":null})");
    }
    void tableOrderBody() {
        QFETCH(bool, loggedIn);
        QFETCH(QList<int>, tables);
        QFETCH(int, orderId);
        QFETCH(QByteArray, body);
        if (loggedIn)
            storeLogin();
        rest->answers = {
            FakeTransport::reply(200, R"({"status":200,"message":"ok","order_id":77})")};
        // Order id 0 stands for a new order and uses the placeholder; the other rows send the id
        // of the selected order, 41.
        const OrderModel order = orderId == 0 ? OrderModel::placeholder() : selected;
        const auto outcome = runTask([&] {
            return OrderClient().createAndUpdateOrder({tables.begin(), tables.end()}, order);
        });
        QCOMPARE(outcome.value->orderId, 77);
        QCOMPARE(rest->calls.size(), 1);
        QCOMPARE(rest->calls[0].method, QByteArray("POST"));
        QCOMPARE(rest->calls[0].url, QStringLiteral("http://server/v1/make-dine-in-orders"));
        // The whole body is compared as bytes, so a key that is added, dropped or moved fails the
        // test.
        QCOMPARE(sentBody(), body);
    }

    void kitchenBodyCarriesItemsAsText() {
        storeLogin();
        rest->answers = {FakeTransport::reply(200, R"({"status":200,"times_order":2})")};
        const auto outcome = runTask([&] {
            // The total is passed in by the caller and sent as given. It is not worked out from
            // the lines, where two dishes at 65000 would make 130000.
            return OrderClient().processOrder(
                selected,
                {dish(10, QStringLiteral("65000.00"), 2, QStringLiteral("60000")),
                 dish(11, std::nullopt, 1)},
                150000);
        });
        QCOMPARE(outcome.value->timesOrder, 2);
        QCOMPARE(rest->calls[0].url, QStringLiteral("http://server/v1/confirm-orders"));
        // The quantity is the number selected, and the dish without price or discount has null for
        // both. Each line carries restaurant_id 0, although the order around it carries 3.
        const QByteArray items =
            R"([{"instructions":"","restaurant_id":0,"menu_item_variation_id":"","menuItem_id":10,)"
            R"("unit_price":"65000.00","quantity":2,"discounted_price":"60000","options":[]},)"
            R"({"instructions":"","restaurant_id":0,"menu_item_variation_id":"","menuItem_id":11,)"
            R"("unit_price":null,"quantity":1,"discounted_price":null,"options":[]}])";
        // The items go in as one string holding JSON. Building the expected body with the same
        // JSON type leaves the escaping of the inner quotes to dump().
        rec::Json expected = rec::Json::object();
        expected["order_id"] = 41;
        expected["total"] = 150000.0;
        expected["restaurant_id"] = 3;
        expected["items"] = items.toStdString();
        QCOMPARE(sentBody(), QByteArray::fromStdString(expected.dump()));
        // The total is written as a decimal, 150000.0 and not 150000. The comma after it shows
        // that another key follows, so keys keep the order in which they were set.
        QVERIFY(sentBody().contains(R"("total":150000.0,)"));
    }

    void cancellationSendsNegativeQuantities() {
        storeLogin();
        rest->answers = {FakeTransport::reply(200, R"({"status":200})")};
        // The line holds both 3 and -2. The request must carry the -2, so the quantity goes out
        // negative.
        ProductCheckoutModel line{11,
                                  3,
                                  QStringLiteral("15000"),
                                  QStringLiteral("Trà đá"),
                                  QStringLiteral("ly"),
                                  0.0,
                                  45.0,
                                  -2,
                                  1};
        runTask([&] { return OrderClient().cancelDishInOrder(selected, {line}); });
        // The discount is sent as the number 0 here, while the kitchen request sends null when a
        // dish has none.
        const QByteArray items =
            R"([{"instructions":"","restaurant_id":0,"menu_item_variation_id":"","menuItem_id":11,)"
            R"("unit_price":"15000","quantity":-2,"discounted_price":0,"options":[]}])";
        rec::Json expected = rec::Json::object();
        expected["order_id"] = 41;
        // A cancellation sends a total of 0.0, although the cancelled line has a price of 15000.
        expected["total"] = 0.0;
        expected["restaurant_id"] = 3;
        expected["items"] = items.toStdString();
        QCOMPARE(sentBody(), QByteArray::fromStdString(expected.dump()));
        QVERIFY(sentBody().contains(R"("total":0.0,)"));
    }

    void queriesAndAnswers() {
        rest->handler = [](const HttpRequest& request) {
            if (request.url.contains(QStringLiteral("list-table-using")))
                return HttpResponse{200, readFixture("orders.json"), {}};
            if (request.url.contains(QStringLiteral("orders-for-table")))
                return HttpResponse{200, readFixture("product_checkout.json"), {}};
            // The dish search URL also contains "category", in its query. The test for '?' lets it
            // fall through to the products below; without it the search would get the category
            // fixture.
            if (request.url.contains(QStringLiteral("category")) && !request.url.contains('?'))
                return HttpResponse{200, readFixture("menu_categories.json"), {}};
            return HttpResponse{200, readFixture("menu_products.json"), {}};
        };
        QCOMPARE(runTask([] { return OrderClient().getOrders(); }).value->data.userUsing.size(),
                 std::size_t(2));
        QCOMPARE(runTask([] { return OrderClient().getProductCheckout(selected); })
                     .value->data->at(0)
                     .id,
                 41);
        QCOMPARE(runTask([] { return CategoryClient().getCategory(); }).value->data.data.size(),
                 std::size_t(3));
        QCOMPARE(
            runTask([] { return ProductClient().getProductByCategory(); }).value->data.data->size(),
            std::size_t(3));
        // The calls above ran one after another, so the recorded URLs must match the list below in
        // the same order. These are reads: each is a GET without a body.
        QStringList urls;
        for (const auto& call : rest->calls) {
            QCOMPARE(call.method, QByteArray("GET"));
            QVERIFY(call.body.isEmpty());
            urls << call.url;
        }
        QCOMPARE(urls,
                 (QStringList{QStringLiteral("http://server/v2/list-table-using"),
                              QStringLiteral("http://server/v1/orders-for-table?order_id=41"),
                              QStringLiteral("http://server/v1/make-waiter-restaurant-category"),
                              QStringLiteral("http://server/v1/make-menu-search?category=")}));
    }

    void checkCodeKeepsTheCodeOutOfTheLog() {
        isAndroid = true;
        // A server error makes the call fail, and with it comes the log entry that this test
        // inspects.
        rest->answers = {FakeTransport::reply(500, "{}")};
        const auto outcome = runTask([] { return UserClient().checkCode(QStringLiteral("2468")); });
        QCOMPARE(outcome.failureText(), QStringLiteral("Sự cố khi kết nối tới máy chủ"));
        QCOMPARE(rest->calls[0].url, QStringLiteral("http://server/v1/qr-code"));
        QCOMPARE(rest->calls[0].body, QByteArray(R"({"code":"2468"})"));
        // No login was stored in this test, so the restaurant part of the path is null.
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(text(logs[0].data["action"]), QStringLiteral("checkCode waiter"));
        // The entire entry is searched as text, so the code is found in whichever field it might
        // turn up. The request body above does contain it, which shows that the code was really in
        // use.
        QVERIFY(!QString::fromStdString(logs[0].data.dump()).contains(QStringLiteral("2468")));
    }

    // Which action each failing operation logs, with the order it concerns.
    void failuresAreLoggedWithTheirAction_data() {
        // The number selects the client call in the switch below; 6 is handled by default. A new
        // row therefore needs a case of its own, or it runs the dish search.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("withOrder");
        QTest::newRow("orders") << 0 << "getOrders" << false;
        QTest::newRow("table order") << 1 << "createAndUpdateOrder" << true;
        QTest::newRow("kitchen") << 2 << "Gọi món" << true;
        QTest::newRow("cancel dishes") << 3 << "Huỷ món" << true;
        QTest::newRow("bill") << 4 << "getProductCheckout" << true;
        QTest::newRow("categories") << 5 << "getCategory" << false;
        QTest::newRow("dishes") << 6 << "getProductByCategory" << false;
    }
    void failuresAreLoggedWithTheirAction() {
        QFETCH(int, operation);
        QFETCH(QString, action);
        QFETCH(bool, withOrder);
        isAndroid = true;
        // Status 200 with valid JSON of the wrong kind: the request succeeds and the failure comes
        // from reading the answer. One reply is enough because such a failure is not repeated.
        rest->answers = {FakeTransport::reply(200, "[]")}; // not an object
        const auto failure = [&]() -> QString {
            switch (operation) {
            case 0:
                return runTask([] { return OrderClient().getOrders(); }).failureText();
            case 1:
                return runTask([] { return OrderClient().createAndUpdateOrder({1}, selected); })
                    .failureText();
            case 2:
                return runTask([] { return OrderClient().processOrder(selected, {}, 0); })
                    .failureText();
            case 3:
                return runTask([] { return OrderClient().cancelDishInOrder(selected, {}); })
                    .failureText();
            case 4:
                return runTask([] { return OrderClient().getProductCheckout(selected); })
                    .failureText();
            case 5:
                return runTask([] { return CategoryClient().getCategory(); }).failureText();
            default:
                return runTask([] { return ProductClient().getProductByCategory(); }).failureText();
            }
        }();
        QVERIFY2(!failure.isEmpty(), "an answer that does not fit must fail");
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(text(logs[0].data["action"]), action);
        // A call about an order logs the whole encoded order; the others log null under the same
        // key.
        QCOMPARE(logs[0].data["order"], withOrder ? rec::encode(selected) : rec::Json());
        // The log holds the same text that the caller gets, so an entry can be matched to what was
        // reported.
        QCOMPARE(text(logs[0].data["error_message"]), failure);
    }

    // A refused read is tried three times in all. A 500 is an answer and ends the call at once,
    // and the request that creates a table order goes out once even when it is refused.
    void onlyTransportFailuresAreRepeated_data() {
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("attempts");
        QTest::newRow("orders, 500") << false << false << 1;
        QTest::newRow("orders, refused") << false << true << 3;
        QTest::newRow("table order, 500") << true << false << 1;
        QTest::newRow("table order, refused") << true << true << 1;
    }
    void onlyTransportFailuresAreRepeated() {
        QFETCH(bool, create);
        QFETCH(bool, refused);
        QFETCH(int, attempts);
        // Three answers are queued in each row, enough for the longest case, so a call that stops
        // after one attempt does so by its own rule and not for lack of answers.
        for (int i = 0; i < 3; ++i)
            rest->answers.push_back(refused ? FakeTransport::refused()
                                            : FakeTransport::reply(500, "{}"));
        const auto failure =
            create ? runTask([] {
                         return OrderClient().createAndUpdateOrder({3}, OrderModel::placeholder());
                     }).failure
                   : runTask([] { return OrderClient().getOrders(); }).failure;
        QVERIFY(failure);
        QCOMPARE(rest->calls.size(), attempts);
        // Pauses fall only between attempts: three attempts give two, a single attempt gives none.
        QCOMPARE(waits.size(), attempts - 1);
        // The kind of exception tells the two failures apart: a refusal arrives as NetworkError, a
        // 500 as AppException with the text for the user. The check in each branch fails if the
        // kinds are mixed up.
        try {
            std::rethrow_exception(failure);
        } catch (const NetworkError&) {
            QVERIFY(refused);
        } catch (const AppException& e) {
            QVERIFY(!refused);
            QCOMPARE(e.toString(), QStringLiteral("Sự cố khi kết nối tới máy chủ"));
        }
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestOrderClient)

} // namespace test_order_client

#include "test_order_client.moc"
