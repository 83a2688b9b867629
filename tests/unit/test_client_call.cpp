/*
 * Runs callApi against scripted server answers and checks both what the caller gets back and what
 * is recorded on the side. A failure, or a success that asks for it, becomes a log record in the
 * cloud store, a notification there and a push alert through a second transport. The fakes are
 * installed in process-wide objects before each test, so the tests rely on init and cannot run
 * side by side in one process. Each test queues answers, runs the call to its end and then
 * inspects the fakes.
 */
#include "configs/api_config.h"
#include "core/network/app_exception.h"
#include "core/network/app_helper.h"
#include "core/network/client_call.h"
#include "core/services/firebase_message_service.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_push.h"
#include "fake_transport.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_client_call {

using namespace std::chrono_literals;

namespace {

struct Answer {
    int status = 0;
};

// The order of the conditions matters: contains must hold before the const operator[] is used, as
// that operator must not be given a missing key. A status of "200" or 200.5 is refused as well.
// The message thrown here is the one later expected in the log's error_message.
Answer decodeAnswer(const rec::Json& json) {
    if (!json.is_object() || !json.contains("status") || !json["status"].is_number_integer())
        throw rec::DecodeError("Answer.status: missing");
    return {json["status"].get<int>()};
}

using Outcome = TaskOutcome<Answer>;

// Turns a call into an Outcome that holds either the value or the caught exception, so tests can
// look at a failure without it being thrown at them. The lambda keeps clientCall by reference, so
// the argument must live until runTask returns.
Outcome call(const ClientCall& clientCall) {
    return runTask([&] { return callApi<Answer>(clientCall, decodeAnswer); });
}

// The common request: a POST with request logging on, and neither retry nor a success record set.
// Tests take it and change the field they are about, so a new default here would shift what they
// prove.
ClientCall orderCall() {
    ClientCall c;
    c.action = QStringLiteral("Gọi món");
    c.api = QStringLiteral("http://server/v1/confirm-orders");
    c.modelInterface = QStringLiteral("required int status,");
    c.method = ClientCall::Method::Post;
    c.body = QByteArray(R"({"order_id":5})");
    c.logRequest = true;
    c.order = rec::Json{{"id", 5}};
    return c;
}

// get throws if the value is not a JSON string, so a comparison through this helper checks the
// type as well as the content.
QString text(const rec::Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

class TestClientCall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    // Qt Test calls this before each test function and again before each data row. New fakes start
    // without recorded calls, which the exact counts in the tests rely on.
    void init() {
        resetDevice();
        // Records are written and sent only with this flag on; offAndroidNothingIsWrittenOrSent
        // turns it off to see the difference.
        isAndroid = true;
        rest = std::make_shared<FakeTransport>();
        restClient().setTransport(rest);
        // Undoes the 20 ms limit that timeOutIsLoggedWithTheMadeUpAnswer leaves on the shared
        // client.
        restClient().setTimeout(RestClient::defaultTimeout);
        // Alerts get a transport of their own, so that counts of API calls and of pushes stay
        // apart.
        alerts = std::make_shared<FakeTransport>();
        FirebaseMessageService::setTransport(alerts);
        FirebaseMessageService::setSettings(
            MessagingSettings{QStringLiteral("http://push/send"), QStringLiteral("k3y")});
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        network = std::make_shared<FakeNetworkInfo>();
        setNetworkInfo(network);
        ApiConfig::changeApi(QStringLiteral("http://server"));
        // This sleeper finishes at once, so a test with several attempts does not wait between
        // them. cleanup puts the default back.
        RetryPolicy::sleeper() = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    }
    // Qt Test also calls this after a failed test, so neither the flag nor the sleeper carries
    // over into the next one.
    void cleanup() {
        isAndroid = false;
        RetryPolicy::restoreDefaults();
    }
    // Takes the fakes out of the process-wide objects once the last test is done, so that they are
    // not used beyond this class.
    void cleanupTestCase() {
        restClient().setTransport(nullptr);
        FirebaseMessageService::setTransport(nullptr);
        FirebaseMessageService::setSettings(std::nullopt);
        setCloudStore(nullptr);
        setNetworkInfo(nullptr);
    }

    // No success record is asked for, so a good answer leaves no trace in the cloud or the push
    // service. The request body must arrive byte for byte.
    void successDecodesAndLogsNothing() {
        rest->answers = {FakeTransport::reply(200, R"({"status":200})")};
        const Outcome outcome = call(orderCall());
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.value->status, 200);
        QVERIFY(cloud->writes.isEmpty());
        QVERIFY(alerts->calls.isEmpty());
        QCOMPARE(rest->calls[0].body, QByteArray(R"({"order_id":5})"));
    }

    // Three ways to fail: a refusal, a server fault whose body is not JSON, and a 200 that does
    // not decode. The last must surface with the decoder's own message, not a general one.
    void failureIsLoggedAndPassedOnUnchanged_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("forbidden")
            << 403 << QByteArray("{}") << QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!");
        QTest::newRow("server down")
            << 502 << QByteArray("bad gateway") << QStringLiteral("Sự cố phía máy chủ");
        QTest::newRow("undecodable")
            << 200 << QByteArray(R"({"data":1})") << QStringLiteral("Answer.status: missing");
    }
    void failureIsLoggedAndPassedOnUnchanged() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        rest->answers = {FakeTransport::reply(status, body)};
        const Outcome outcome = call(orderCall());
        QVERIFY(outcome.failure);
        // The exception type tells where the call failed: AppException for a bad status,
        // DecodeError for a 200. Another type would leave the function and fail the test.
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const AppException& e) {
            QVERIFY(status != 200);
            QCOMPARE(e.toString(), message);
        } catch (const rec::DecodeError& e) {
            QCOMPARE(status, 200);
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        // This test stores no login, so the place of the restaurant id in the path is taken by the
        // word null.
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1);
        const rec::Json& log = logs[0].data;
        QCOMPARE(text(log["action"]), QStringLiteral("Gọi món"));
        QCOMPARE(text(log["api"]), QStringLiteral("http://server/v1/confirm-orders"));
        QCOMPARE(text(log["model_interface"]), QStringLiteral("required int status,"));
        QCOMPARE(log["order"], (rec::Json{{"id", 5}}));
        QCOMPARE(text(log["request"]), QStringLiteral(R"({"order_id":5})"));
        // The response is a pair of status and raw body text, for instance [502, "bad gateway"],
        // so a body that is not JSON can be kept too.
        QCOMPARE(log["response"], rec::Json::array({status, body.toStdString()}));
        QCOMPARE(text(log["error_message"]), message);
        // The time depends on the clock, so just its format is checked.
        QVERIFY(QDateTime::fromString(text(log["create_at"]), Qt::ISODateWithMs).isValid());
    }

    // Pairs a body with the text expected in the log: values under secret keys become ***, and the
    // rest stays readable. None of the bodies has an integer status, so each row ends in a
    // DecodeError and is logged for that reason.
    void failureRecordMasksSecretsAndKeepsTheBodyReadable_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logged");
        QTest::newRow("token in an answer that does not decode")
            << QByteArray(R"({"token":"tok-123","data":1})")
            << QStringLiteral(R"({"token":"***","data":1})");
        // Masking has to reach into objects and lists, and it replaces the full value: the word
        // Bearer goes along with the token.
        QTest::newRow("nested secrets")
            << QByteArray(R"({"user":{"password":"pw-9","Authorization":"Bearer tok-123"},)"
                          R"("list":[{"access_token":"tok-123"}]})")
            << QStringLiteral(R"({"user":{"password":"***","Authorization":"***"},)"
                              R"("list":[{"access_token":"***"}]})");
        // The body ends inside the password, so it cannot be parsed as JSON and must be masked all
        // the same. A closing quote is expected after ***, while the open braces stay open.
        QTest::newRow("cut-off answer")
            << QByteArray("{\"data\":1,\"token\":\"tok-123\",\"waiter\":{\"password\": \"pw-9")
            << QStringLiteral("{\"data\":1,\"token\":\"***\",\"waiter\":{\"password\": \"***\"");
        // The byte e9 on its own is not valid UTF-8, and dump throws on such text by default. The
        // log must hold U+FFFD in its place.
        QTest::newRow("invalid UTF-8 is replaced")
            << QByteArray("{\"name\":\"caf\xe9\"}") << QStringLiteral("{\"name\":\"caf\uFFFD\"}");
        // 100000 opening brackets and as many closing ones: code that recursed once per level
        // could run out of stack here. There is nothing to mask, so the text must come through
        // unchanged.
        const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
        QTest::newRow("200 KB of nested arrays") << deep << QString::fromLatin1(deep);
    }
    void failureRecordMasksSecretsAndKeepsTheBodyReadable() {
        QFETCH(QByteArray, body);
        QFETCH(QString, logged);
        rest->answers = {FakeTransport::reply(200, body)};
        ClientCall c = orderCall();
        // The request carries a secret as well, so masking is checked for both halves of the
        // exchange.
        c.body = QByteArray(R"({"email":"w1","password":"pw-9"})");
        const Outcome outcome = call(c);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, std::rethrow_exception(outcome.failure));
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1);
        const rec::Json& log = logs[0].data;
        QCOMPARE(text(log["response"][1]), logged);
        QCOMPARE(text(log["request"]), QStringLiteral(R"({"email":"w1","password":"***"})"));
        // What the cloud store is sent: text it can take, without any secret.
        const QString written = QString::fromStdString(log.dump());
        // These are the two values planted in the rows and the request. Searching the dump of the
        // whole record also covers fields such as error_message.
        QVERIFY(!written.contains(QStringLiteral("tok-123")));
        QVERIFY(!written.contains(QStringLiteral("pw-9")));
        QCOMPARE(alerts->calls.size(), 1);
    }

    // A time-out is final even with retry on, so one call is expected. As the server never
    // answered, the pair 408 and "Connect Timeout" is made up on the client's side.
    void timeOutIsLoggedWithTheMadeUpAnswer() {
        restClient().setTimeout(20ms);
        rest->answers = {FakeTransport::hang()};
        ClientCall c = orderCall();
        c.retry = true;
        const Outcome outcome = call(c);
        QVERIFY(outcome.failure);
        QCOMPARE(rest->calls.size(), 1);
        const rec::Json log = cloud->collection(QStringLiteral("restaurants/null/logs"))[0].data;
        QCOMPARE(log["response"], rec::Json::array({408, "Connect Timeout"}));
        QCOMPARE(text(log["error_message"]), QStringLiteral("Kết nối quá hạn"));
    }

    // A refused connection is tried again, unlike a time-out: the first attempt and two repeats
    // use up the three queued refusals. The request stays null here although orderCall turns
    // request logging on.
    void failureBeforeAnyAnswerIsLoggedWithoutRequestOrResponse() {
        rest->answers = {FakeTransport::refused(), FakeTransport::refused(),
                         FakeTransport::refused()};
        ClientCall c = orderCall();
        c.retry = true;
        const Outcome outcome = call(c);
        QCOMPARE(rest->calls.size(), 3);
        QVERIFY_THROWS_EXCEPTION(NetworkError, std::rethrow_exception(outcome.failure));
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1); // one record for the whole call, not one per attempt
        QVERIFY(logs[0].data["request"].is_null());
        QVERIFY(logs[0].data["response"].is_null());
        QCOMPARE(text(logs[0].data["error_message"]), QStringLiteral("Connection refused"));
    }

    // logRequest governs the request alone; the response is still recorded.
    void requestBodyLoggedOnlyWhenAsked() {
        rest->answers = {FakeTransport::reply(500, "{}")};
        ClientCall c = orderCall();
        c.logRequest = false;
        call(c);
        const rec::Json log = cloud->collection(QStringLiteral("restaurants/null/logs"))[0].data;
        QVERIFY(log["request"].is_null());
        QCOMPARE(log["response"], rec::Json::array({500, "{}"}));
    }

    // Stores a login, a device id and a network address before the call, then lets a 401 fail it,
    // to see each of them turn up in the record.
    void recordIsCompletedFromTheDevice() {
        LoginRepository login;
        login.data = rec::Json{{"id", 9}, {"name", "Lan"}};
        RestaurantModel restaurant;
        restaurant.id = 12;
        restaurant.name = QStringLiteral("Quán Ngon");
        restaurant.logo = QStringLiteral("http://img/logo.png");
        login.restaurant = restaurant;
        localStorageProvider().setDataLogin(login);
        localStorageProvider().setDeviceId(4);
        network->ip = QStringLiteral("10.0.0.7");
        rest->answers = {FakeTransport::reply(401, "{}")};
        call(orderCall());

        // The stored restaurant id 12 now stands in the path where the other tests have null.
        const auto logs = cloud->collection(QStringLiteral("restaurants/12/logs"));
        QCOMPARE(logs.size(), 1);
        const rec::Json& log = logs[0].data;
        QCOMPARE(log["waiter"]["id"], 9);
        QCOMPARE(text(log["ip_config"]), QStringLiteral("http://server"));
        QCOMPARE(text(log["ip_network"]), QStringLiteral("10.0.0.7"));
        // These are the four letters as a string, since text would throw on a JSON null. The test
        // sets an address on the fake network but no wifi name.
        QCOMPARE(text(log["wifi_name"]), QStringLiteral("null"));
        QCOMPARE(text(log["app_version"]), QStringLiteral("V1.2.0"));
        QCOMPARE(log["device_id"], 4);
        // The restaurant's own document is written besides its logs, with exactly these three
        // keys.
        QCOMPARE(cloud->at(QStringLiteral("restaurants/12")),
                 (rec::Json{{"id", 12}, {"logo", "http://img/logo.png"}, {"name", "Quán Ngon"}}));

        // The notification goes to a top-level collection, outside the restaurant's path, and
        // takes its title and logo from the restaurant. Its error is the message for 401.
        const auto notifications = cloud->collection(QStringLiteral("notifications"));
        QCOMPARE(notifications.size(), 1);
        QCOMPARE(text(notifications[0].data["error"]), QStringLiteral("Lỗi xác thực"));
        QCOMPARE(text(notifications[0].data["title"]), QStringLiteral("Quán Ngon"));
        QCOMPARE(text(notifications[0].data["logo"]), QStringLiteral("http://img/logo.png"));

        QCOMPARE(alerts->calls.size(), 1);
        // With a restaurant stored, its name is the alert's title; without one, the next test
        // expects the fallback "Notification".
        const rec::Json alert = rec::parse(alerts->calls[0].body);
        QCOMPARE(text(alert["notification"]["title"]), QStringLiteral("Quán Ngon"));
    }

    // Two failures in a row must give two of each, so nothing is merged or dropped on the way.
    void eachRecordGivesOneLogOneNotificationOneAlert() {
        rest->answers = {FakeTransport::reply(404, "{}"), FakeTransport::reply(500, "{}")};
        call(orderCall());
        call(orderCall());
        QCOMPARE(cloud->collection(QStringLiteral("restaurants/null/logs")).size(), 2);
        QCOMPARE(cloud->collection(QStringLiteral("notifications")).size(), 2);
        QCOMPARE(alerts->calls.size(), 2);

        const HttpRequest& alert = alerts->calls[0];
        QCOMPARE(alert.url, QStringLiteral("http://push/send"));
        QCOMPARE(headerValue(alert.headers, "Authorization"), QByteArray("key=k3y"));
        QCOMPARE(headerValue(alert.headers, "Content-Type"), QByteArray("application/json"));
        // In the raw string the backslash and n stay two characters, which is JSON's escape for a
        // line break. The text joins a fixed heading, the call's action and the message for 404.
        QCOMPARE(alert.body, QByteArray(R"({"notification":{"title":"Notification","body":)"
                                        R"("🐛 Có một sự cố mới!\nGọi món\nKhông có dữ liệu"},)"
                                        R"("to":"/topics/admin_logs"})"));
        const auto notification = cloud->collection(QStringLiteral("notifications"))[0].data;
        QCOMPARE(text(notification["title"]), QStringLiteral("Notification"));
        QCOMPARE(text(notification["logo"]), QString());
    }

    void successRecordWhenAsked() {
        rest->answers = {FakeTransport::reply(200, R"({"status":200,"token":"abc"})")};
        ClientCall c = orderCall();
        // Asks for a record on success too. Its title takes the place of the call's action, its
        // text fills error_message, and the function rewrites the body before it is logged, here
        // blanking the token.
        c.success = SuccessLog{QStringLiteral("Login Success"), QStringLiteral("Đăng nhập mới"),
                               [](const QByteArray& body) {
                                   rec::Json json = rec::parse(body);
                                   json["token"] = "";
                                   return QByteArray::fromStdString(json.dump());
                               }};
        const Outcome outcome = call(c);
        QVERIFY(!outcome.failure);
        const auto logs = cloud->collection(QStringLiteral("restaurants/null/logs"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(text(logs[0].data["action"]), QStringLiteral("Login Success"));
        QCOMPARE(text(logs[0].data["error_message"]), QStringLiteral("Đăng nhập mới"));
        QCOMPARE(logs[0].data["response"], rec::Json::array({200, R"({"status":200,"token":""})"}));
        QCOMPARE(alerts->calls.size(), 1);
    }

    // The flag stops the side effects alone; the failure still reaches the caller.
    void offAndroidNothingIsWrittenOrSent() {
        isAndroid = false;
        rest->answers = {FakeTransport::reply(500, "{}")};
        const Outcome outcome = call(orderCall());
        QVERIFY(outcome.failure);
        QVERIFY(cloud->writes.isEmpty());
        QVERIFY(alerts->calls.isEmpty());
    }

    // Trouble while recording must not hide the call's own result: the good answer still yields
    // its value, and the 404 still arrives as AppException, not as the cloud's error.
    void aBrokenCloudNeverReachesTheCaller() {
        cloud->failing = true;
        rest->answers = {FakeTransport::reply(200, R"({"status":1})")};
        QCOMPARE(call(orderCall()).value->status, 1);
        rest->answers = {FakeTransport::reply(404, "{}")};
        const Outcome outcome = call(orderCall());
        QVERIFY_THROWS_EXCEPTION(AppException, std::rethrow_exception(outcome.failure));
        QVERIFY(alerts->calls.isEmpty()); // the push stopped at its first failing step
    }

private:
    // Kept here as well as handed to the process-wide objects, so that a test can queue answers
    // and read what arrived. init replaces all four, so nothing carries over from an earlier test.
    std::shared_ptr<FakeTransport> rest;
    std::shared_ptr<FakeTransport> alerts;
    std::shared_ptr<FakeCloud> cloud;
    std::shared_ptr<FakeNetworkInfo> network;
};

ZADIRAV_TEST_GUILESS_MAIN(TestClientCall)

} // namespace test_client_call

#include "test_client_call.moc"
