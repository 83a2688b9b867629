/*
 * Checks the shared REST client: the headers it adds, the statuses and failures it hands back, its
 * time limit and what the HTTP inspector keeps of each exchange. Most tests put a FakeTransport
 * under the client, queue its answers, send through runRequest and then look at the recorded calls
 * or the outcome. The realTransport tests remove the fake and talk to a LocalHttpServer in the
 * same process. Client, inspector and login values are global, so init() sets them back before
 * every test, and a test may change them without undoing it.
 */
#include "closed_port.h"
#include "core/network/app_exception.h"
#include "core/network/app_helper.h"
#include "core/network/client_timeout_setting.h"
#include "core/network/http_inspector.h"
#include "core/network/rest_client.h"
#include "fake_transport.h"
#include "local_http_server.h"
#include "request_outcome.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QCoroTask>
#include <QtTest>

namespace test_rest_client {

using namespace std::chrono_literals;

namespace {

// Header names in the order they are sent, duplicates included, so that one comparison proves
// order, spelling and the absence of extra headers.
QByteArrayList names(const HttpHeaders& headers) {
    QByteArrayList out;
    for (const auto& header : headers)
        out << header.first;
    return out;
}

} // namespace

class TestRestClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        // A new fake for each test, so calls and finished count from zero and no queued answer is
        // left over from the test before.
        transport = std::make_shared<FakeTransport>();
        restClient().setTransport(transport);
        restClient().setTimeout(RestClient::defaultTimeout);
        AppHelper::token.clear();
        AppHelper::typeOrder = 0;
        httpInspector().clear();
        // Needed because one test lowers the capacity to 3, which would otherwise hold for the
        // tests after it.
        httpInspector().setCapacity(HttpInspector::defaultCapacity);
    }
    // The client outlives this test object, so the fake is taken out of it at the end.
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void defaultHeadersFollowTheLoginValues_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("typeOrder");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("statusOrder");
        // With no token the Authorization header is still sent, as "Bearer " with its trailing
        // space and nothing after it.
        QTest::newRow("nobody logged in")
            << QString() << 2 << QByteArray("Bearer ") << QByteArray("2");
        QTest::newRow("before start-up")
            << QString() << 0 << QByteArray("Bearer ") << QByteArray("0");
        QTest::newRow("online sale")
            << QStringLiteral("abc.def") << 1 << QByteArray("Bearer abc.def") << QByteArray("1");
    }
    void defaultHeadersFollowTheLoginValues() {
        QFETCH(QString, token);
        QFETCH(int, typeOrder);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, statusOrder);
        AppHelper::token = token;
        AppHelper::typeOrder = typeOrder;
        runRequest(
            [] { return restClient().post(QStringLiteral("http://h/v1/login"), "{\"a\":1}"); });
        // The count is checked before calls[0] is read: a failed QCOMPARE returns from the slot,
        // so the index is never used on an empty list.
        QCOMPARE(transport->calls.size(), 1);
        const HttpRequest& sent = transport->calls[0];
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.body, QByteArray("{\"a\":1}"));
        QCOMPARE(names(sent.headers),
                 (QByteArrayList{"Content-Type", "Accept", "Authorization", "x-status-order"}));
        QCOMPARE(headerValue(sent.headers, "Content-Type"), QByteArray("application/json"));
        QCOMPARE(headerValue(sent.headers, "Accept"), QByteArray("application/json"));
        QCOMPARE(headerValue(sent.headers, "Authorization"), authorization);
        QCOMPARE(headerValue(sent.headers, "x-status-order"), statusOrder);
    }

    // Two equal requests with the token changed between them. Headers built once and reused would
    // send "Bearer first" twice.
    void headersAreReadWhenEachRequestStarts() {
        AppHelper::token = QStringLiteral("first");
        runRequest([] { return restClient().get(QStringLiteral("http://h/a")); });
        AppHelper::token = QStringLiteral("second");
        runRequest([] { return restClient().get(QStringLiteral("http://h/a")); });
        QCOMPARE(headerValue(transport->calls[0].headers, "Authorization"),
                 QByteArray("Bearer first"));
        QCOMPARE(headerValue(transport->calls[1].headers, "Authorization"),
                 QByteArray("Bearer second"));
    }

    void aDefaultHeaderReplacesTheCallersButOthersStay() {
        AppHelper::token = QStringLiteral("t");
        runRequest([] {
            return restClient().post(
                QStringLiteral("http://h/a"), "{}",
                {{"authorization", "Bearer forged"}, {"Idempotency-Key", "k-1"}});
        });
        const HttpHeaders& headers = transport->calls[0].headers;
        QCOMPARE(names(headers), (QByteArrayList{"Content-Type", "Accept", "Authorization",
                                                 "x-status-order", "Idempotency-Key"}));
        QCOMPARE(headerValue(headers, "Authorization"), QByteArray("Bearer t"));
        QCOMPARE(headerValue(headers, "Idempotency-Key"), QByteArray("k-1"));
    }

    // An error status is still an answer: the 503 comes back as a response with its body, and
    // turning it into an error is left to the caller.
    void anyStatusIsYieldedNotThrown() {
        transport->answers = {FakeTransport::reply(503, "busy")};
        const RequestOutcome outcome =
            runRequest([] { return restClient().get(QStringLiteral("http://h/a")); });
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->statusCode, 503);
        QCOMPARE(outcome.response->body, QByteArray("busy"));
    }

    void transportFailureIsThrownWithThePlatformWording() {
        transport->answers = {FakeTransport::refused()};
        const RequestOutcome outcome =
            runRequest([] { return restClient().get(QStringLiteral("http://h/a")); });
        // Here there is no status at all, so the failure arrives as a network error, with the
        // transport's own text kept word for word.
        QVERIFY(outcome.networkError);
        QCOMPARE(outcome.error, QStringLiteral("Connection refused"));
    }

    // The time limit ends only the caller's wait. The client makes up a 408 response itself, while
    // the request stays under way at the transport and may still finish later.
    void noAnswerInTimeGives408AndTheRequestGoesOn() {
        restClient().setTimeout(30ms);
        // This answer stays open until release() is called below, so the 30 ms limit is sure to
        // pass first.
        transport->answers = {FakeTransport::hang()};
        const RequestOutcome outcome =
            runRequest([] { return restClient().get(QStringLiteral("http://h/slow")); });
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->statusCode, 408);
        QCOMPARE(outcome.response->body, QByteArray("Connect Timeout"));
        // No server sent this response, so it has no headers; its body is the client's own fixed
        // text.
        QVERIFY(outcome.response->headers.isEmpty());
        QCOMPARE(transport->calls.size(), 1);
        QCOMPARE(AppException::fromStatusCode(outcome.response->statusCode).toString(),
                 QStringLiteral("Kết nối quá hạn"));

        // Not cancelled: the late answer still arrives and reaches the inspector.
        QCOMPARE(transport->finished, 0);
        // The caller already has its 408, so finished must go from 0 to 1 only now. QTRY_COMPARE
        // keeps the event loop running while it waits, which the resumed request needs in order to
        // complete.
        transport->release({200, "{\"late\":true}", {}});
        QTRY_COMPARE(transport->finished, 1);
        QTRY_COMPARE(httpInspector().exchanges().last().statusCode, 200);
    }

    void statusMessages_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString other = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!");
        QTest::newRow("401") << 401 << QStringLiteral("Lỗi xác thực");
        QTest::newRow("404") << 404 << QStringLiteral("Không có dữ liệu");
        QTest::newRow("408") << 408 << QStringLiteral("Kết nối quá hạn");
        QTest::newRow("500") << 500 << QStringLiteral("Sự cố khi kết nối tới máy chủ");
        QTest::newRow("502") << 502 << QStringLiteral("Sự cố phía máy chủ");
        QTest::newRow("503") << 503 << QStringLiteral("Yêu cầu không có sẵn");
        // Statuses without a text of their own share the general one. Neighbours of the special
        // ones (400, 402, 403, 501, 504) and a redirect (302) show that the choice goes by exact
        // status and not by range.
        for (int status : {400, 402, 403, 405, 406, 407, 501, 504, 302})
            QTest::newRow(qPrintable(QString::number(status))) << status << other;
    }
    void statusMessages() {
        QFETCH(int, status);
        QFETCH(QString, message);
        const AppException e = AppException::fromStatusCode(status);
        QCOMPARE(e.messageError(), message);
        QCOMPARE(e.toString(), message);
        // what() returns bytes, and the messages hold Vietnamese letters, so it must deliver them
        // as UTF-8 to read the same as toString().
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }

    // Masking covers the Authorization header and, at whatever depth they stand in these bodies,
    // the values of password, token and access_token. The keys and the other fields, such as email
    // and name, stay readable.
    void inspectorMasksSecretsAndKeepsOnlyRecentExchanges() {
        AppHelper::token = QStringLiteral("secret-token");
        transport->answers = {
            FakeTransport::reply(200, R"({"token":"issued","data":{"name":"An"}})")};
        runRequest([] {
            return restClient().post(
                QStringLiteral("http://h/v1/login"),
                R"({"email":"a@b","password":"pw","nested":[{"access_token":"x"}]})");
        });
        const HttpExchange exchange = httpInspector().exchanges().last();
        QCOMPARE(headerValue(exchange.requestHeaders, "Authorization"), QByteArray("***"));
        QCOMPARE(
            exchange.requestBody,
            QByteArray(R"({"email":"a@b","password":"***","nested":[{"access_token":"***"}]})"));
        QCOMPARE(exchange.responseBody, QByteArray(R"({"token":"***","data":{"name":"An"}})"));
        QVERIFY(!exchange.requestBody.contains("pw"));

        // The login exchange is already stored, so the five requests make six in all. With room
        // for three, the oldest three go (the login, /0 and /1), leaving /2 to /4 in order.
        httpInspector().setCapacity(3);
        for (int i = 0; i < 5; ++i)
            runRequest([i] { return restClient().get(QStringLiteral("http://h/%1").arg(i)); });
        const auto kept = httpInspector().exchanges();
        QCOMPARE(kept.size(), 3);
        QCOMPARE(kept.first().url, QStringLiteral("http://h/2"));
        QCOMPARE(kept.last().url, QStringLiteral("http://h/4"));
    }

    // A whole menu is kept as its beginning, still masked: a secret just before the cut, its
    // value running past it, shows none of its text.
    void inspectorKeepsTheBeginningOfALongBody() {
        const QByteArray dish = "{\"name\":\"Phở bò\"},";
        QByteArray body = "{\"data\":[";
        // Adds whole dishes while there is room before the last 40 bytes. The loop stops with the
        // body still shorter than maxKeptBody - 40, so the padding below has a positive length and
        // brings the body to exactly that size.
        while (body.size() + dish.size() < HttpInspector::maxKeptBody - 40)
            body += dish;
        body += QByteArray(HttpInspector::maxKeptBody - 40 - body.size(), ' ');
        // 30 of the secret's letters fall before the cut.
        body += "{\"token\":\"" + QByteArray(100, 's') + "\"}]}";
        transport->answers = {FakeTransport::reply(200, body)};
        runRequest([] { return restClient().get(QStringLiteral("http://h/menu")); });
        const QByteArray kept = httpInspector().exchanges().last().responseBody;
        QVERIFY(kept.startsWith("{\"data\":[{\"name\":\"Phở bò\"},"));
        // The 100 bytes leave room for the note added at the end, which gives the full size of the
        // body in bytes.
        QVERIFY(kept.size() < HttpInspector::maxKeptBody + 100);
        QVERIFY(kept.endsWith(" bytes)"));
        QVERIFY(kept.contains(QByteArray::number(body.size())));
        // Four letters in a row are looked for, as a single "s" may well occur in the note itself.
        QVERIFY(!kept.contains("ssss"));
    }

    // The real client on the platform transport.
    void realTransportCarriesRequestsAndStatuses() {
        // Without a transport set, the client uses the platform's. init() puts a fake back before
        // the next test.
        restClient().setTransport(nullptr);
        LocalHttpServer server;
        server.handler = [](const LocalHttpServer::Request& request) {
            return request.target == "/missing"
                       ? LocalHttpServer::Response{404, "{\"message\":\"no\"}"}
                       : LocalHttpServer::Response{200, request.body};
        };
        AppHelper::token = QStringLiteral("t1");
        AppHelper::typeOrder = 2;
        const RequestOutcome ok = runRequest(
            [&] { return restClient().post(server.baseUrl() + "/v1/echo", "{\"x\":\"ă\"}"); });
        // The response must be checked before it is dereferenced; on failure the transport's error
        // text is shown instead of a bare "false".
        QVERIFY2(ok.response, qPrintable(ok.error));
        QCOMPARE(ok.response->statusCode, 200);
        QCOMPARE(ok.response->body, QByteArray("{\"x\":\"ă\"}"));
        QCOMPARE(server.requests[0].header("Authorization"), QByteArray("Bearer t1"));
        QCOMPARE(server.requests[0].header("x-status-order"), QByteArray("2"));

        const RequestOutcome missing =
            runRequest([&] { return restClient().get(server.baseUrl() + "/missing"); });
        QVERIFY(missing.response);
        QCOMPARE(missing.response->statusCode, 404);
    }

    // Every status reaches the caller as that status with its body, whatever name Qt gives the
    // error it derives from it (400 is an "invalid operation" to Qt): none is "no answer".
    void realTransportYieldsEveryStatus_data() {
        QTest::addColumn<int>("status");
        // The list includes statuses that Qt maps to quite different error codes, as well as 418,
        // to prove that the presence of a status decides and not the kind of error.
        for (const int status : {400, 401, 403, 404, 405, 407, 409, 418, 422, 500, 501, 502, 503})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }
    void realTransportYieldsEveryStatus() {
        QFETCH(int, status);
        restClient().setTransport(nullptr);
        LocalHttpServer server;
        server.handler = [status](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{status, "{\"message\":\"Ý kiến quá dài\"}"};
        };
        const RequestOutcome answer =
            runRequest([&] { return restClient().post(server.baseUrl() + "/v1/payment", "{}"); });
        // The body matters as much as the status, since it carries the server's explanation; a
        // transport that stopped at Qt's error would lose both.
        QVERIFY2(answer.response, qPrintable(answer.error));
        QCOMPARE(answer.response->statusCode, status);
        QCOMPARE(answer.response->body, QByteArray("{\"message\":\"Ý kiến quá dài\"}"));
    }

    // A connection closed without a word after the request: Qt would send it again by itself,
    // which a server without keys would apply twice. A write reaches the server once and fails
    // as the lost answer it is; a read may be asked again.
    void realTransportNeverRepeatsAWriteByItself() {
        restClient().setTransport(nullptr);
        LocalHttpServer server;
        // The server takes the request and then closes the connection without sending a byte.
        server.hangUp = true;
        const RequestOutcome write = runRequest(
            [&] { return restClient().post(server.baseUrl() + "/v1/confirm-orders", "{}"); });
        QVERIFY(!write.response);
        QCOMPARE(write.error, QStringLiteral("Máy chủ đóng kết nối mà không trả lời"));
        // The server's own count is the proof: a repeat made inside the transport would not show
        // in the outcome, but would appear here as a second request.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].body, QByteArray("{}"));
    }

    void realTransportTimesOutAndReportsRefusal() {
        restClient().setTransport(nullptr);
        restClient().setTimeout(200ms);
        LocalHttpServer silent;
        // The server accepts the request but never answers, so only the client's limit of 200 ms
        // can end the wait.
        silent.silent = true;
        const RequestOutcome late =
            runRequest([&] { return restClient().get(silent.baseUrl() + "/v1/slow"); });
        QVERIFY(late.response);
        QCOMPARE(late.response->statusCode, 408);
        // The request did arrive, so the 408 comes from the missing answer and not from a
        // connection that was never made.
        QCOMPARE(silent.requests.size(), 1);

        const int port = closedPort();
        QVERIFY(port > 0);
        const RequestOutcome refused = runRequest(
            [&] { return restClient().get(QStringLiteral("http://127.0.0.1:%1/v1/x").arg(port)); });
        QVERIFY(refused.networkError);
        // The wording belongs to the platform and may differ between systems, so it is only
        // required to be there.
        QVERIFY(!refused.error.isEmpty());
    }

    void realTransportFailsOnAnAnswerCutOnItsWay() {
        restClient().setTransport(nullptr);
        LocalHttpServer server;
        server.handler = [](const LocalHttpServer::Request&) {
            // Five bytes are sent where the headers announce 17. The status line was a good 200,
            // so only the missing length shows that the body is incomplete.
            LocalHttpServer::Response cut{200, "{\"tim"};
            cut.announcedLength = 17; // {"times_order":12}
            return cut;
        };
        const RequestOutcome cut =
            runRequest([&] { return restClient().post(server.baseUrl() + "/v1/x", "{}"); });
        // A cut body must not pass as a successful answer, or the caller would try to read half a
        // JSON text as the result.
        QVERIFY2(cut.networkError, cut.response ? cut.response->body.constData() : "no answer");
    }

    void startupTimeoutCanBeShortenedByTheEnvironment_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expectedMs");
        const qint64 standard = RestClient::defaultTimeout.count();
        // A null QByteArray stands for a variable that is not set; the test below tells it from a
        // set value by isNull().
        QTest::newRow("unset") << QByteArray() << standard;
        QTest::newRow("shortened") << QByteArray("1500") << qint64(1500);
        // A limit of zero or less would leave no time for an answer, so such values count as
        // absent, like text that is not a number, and the default holds.
        QTest::newRow("zero") << QByteArray("0") << standard;
        QTest::newRow("negative") << QByteArray("-20") << standard;
        QTest::newRow("not a number") << QByteArray("soon") << standard;
    }
    void startupTimeoutCanBeShortenedByTheEnvironment() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expectedMs);
        if (value.isNull())
            qunsetenv("ZADIRAV_CLIENT_TIMEOUT_MS");
        else
            qputenv("ZADIRAV_CLIENT_TIMEOUT_MS", value);
        const auto timeout = startupClientTimeout();
        // Cleared before the comparison, because a failed QCOMPARE returns at once and would leave
        // the variable set for whatever runs next in this process.
        qunsetenv("ZADIRAV_CLIENT_TIMEOUT_MS");
        QCOMPARE(qint64(timeout.count()), expectedMs);
    }

private:
    // Shared with the client: a test queues answers in it beforehand and reads the recorded calls
    // from it afterwards.
    std::shared_ptr<FakeTransport> transport;
};

ZADIRAV_TEST_GUILESS_MAIN(TestRestClient)

} // namespace test_rest_client

#include "test_rest_client.moc"
