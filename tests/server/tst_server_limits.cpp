#include "demo_process.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

namespace tst_server_limits {

// Hostile or careless clients: deeply nested JSON, oversized bodies however they are framed,
// a second server on a busy port, and clients that keep idle connections open at shutdown.
class ServerLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void deeplyNestedJsonIsRefused_data();
    void deeplyNestedJsonIsRefused();
    void moderatelyNestedJsonIsAccepted();
    void bodiesStopAtTheLimit_data();
    void bodiesStopAtTheLimit();
    void compressedBodiesStopAtTheLimitOnceDecompressed();
    void busyPortIsAnError_data();
    void busyPortIsAnError();
    void stopsAtOnceWithIdleKeepAliveConnections();

private:
    std::unique_ptr<DemoServer> server_;
    std::string token_;
};

namespace {

const std::string kApiKey = "limits-key";
const std::string kPushKey = "limits-push-key";
constexpr std::size_t kBodyLimit = 1 << 20;

std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Sends a POST with a chunked body of `size` bytes on a plain socket and returns the status
// line of the answer; the server may close while the body is still being sent.
std::string postChunked(int port, const std::string& path, const std::string& body) {
    const int fd = connectToLoopback(port);
    if (fd < 0) {
        return {};
    }
    std::string request = "POST " + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        const std::string piece = body.substr(at, kChunk);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        request += size + piece + "\r\n";
    }
    request += "0\r\n\r\n";
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

} // namespace

void ServerLimitsTest::init() {
    server_ =
        std::make_unique<DemoServer>(QStringList{"--api-key", QString::fromStdString(kApiKey),
                                                 "--push-key", QString::fromStdString(kPushKey)});
    QVERIFY(server_->started());
    token_ = server_->login();
    QVERIFY(!token_.empty());
}

void ServerLimitsTest::deeplyNestedJsonIsRefused_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // About 200 KB of nesting, well under the body limit.
    const QByteArray deep = QByteArray::fromStdString(nestedArrays(100000));
    const QString documents =
        QString::fromStdString("/v1/projects/demo/databases/(default)/documents/");
    QTest::newRow("push message") << "POST"
                                  << "/fcm/send"
                                  << R"({"to":"x","data":)" + deep + "}" << 400;
    QTest::newRow("print request") << "POST"
                                   << "/api/v2/print-in-bill-order"
                                   << R"({"infoPrint":[],"orderLineItems":)" + deep + "}" << 400;
    QTest::newRow("cloud document replaced")
        << "PATCH" << documents + "app/deep?key=" + QString::fromStdString(kApiKey)
        << R"({"fields":{"a":)" + deep + "}}" << 400;
    QTest::newRow("cloud document added")
        << "POST" << documents + "app?key=" + QString::fromStdString(kApiKey)
        << R"({"fields":{"a":)" + deep + "}}" << 400;
    QTest::newRow("sign-in") << "POST"
                             << "/api/v1/login"
                             << R"({"email":)" + deep + "}" << 400;
    QTest::newRow("tables as text") << "POST"
                                    << "/api/v1/make-dine-in-orders"
                                    << R"({"order_id":0,"table_id":")" + deep + "\"}" << 400;
    // Strings may hold brackets freely.
    QTest::newRow("brackets inside a text") << "POST"
                                            << "/fcm/send"
                                            << R"({"to":")" + deep + "\"}" << 200;
}

void ServerLimitsTest::deeplyNestedJsonIsRefused() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    httplib::Client client("127.0.0.1", server_->port());
    const httplib::Headers headers{
        {"Authorization", path.startsWith("/fcm") ? "key=" + kPushKey : "Bearer " + token_}};
    const std::string target = path.toStdString();
    const auto answer =
        method == "PATCH"
            ? client.Patch(target.c_str(), headers, body.toStdString(), "application/json")
            : client.Post(target.c_str(), headers, body.toStdString(), "application/json");
    QVERIFY2(answer, "no answer: the server died");
    QCOMPARE(answer->status, status);
    QCOMPARE(server_->get("/api/v2/list-table-using", token_).status, 200);
}

void ServerLimitsTest::moderatelyNestedJsonIsAccepted() {
    const std::string body = R"({"to":"x","data":)" + nestedArrays(150) + "}";
    httplib::Client client("127.0.0.1", server_->port());
    const auto answer =
        client.Post("/fcm/send", {{"Authorization", "key=" + kPushKey}}, body, "application/json");
    QVERIFY(answer);
    QCOMPARE(answer->status, 200);
}

void ServerLimitsTest::bodiesStopAtTheLimit_data() {
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("statusLine");
    QTest::newRow("small") << 0 << "HTTP/1.1 200 OK";
    QTest::newRow("just under the limit") << int(kBodyLimit) - 200 << "HTTP/1.1 200 OK";
    QTest::newRow("just over the limit") << int(kBodyLimit) << "HTTP/1.1 413 Payload Too Large";
    QTest::newRow("many times the limit")
        << int(8 * kBodyLimit) << "HTTP/1.1 413 Payload Too Large";
}

void ServerLimitsTest::bodiesStopAtTheLimit() {
    QFETCH(int, padding);
    QFETCH(QString, statusLine);
    // A sign-in padded with white space, which JSON ignores.
    const std::string body = R"({"email":"waiter@zadirav.vn","password":"123456","role":5})" +
                             std::string(static_cast<std::size_t>(padding), ' ');
    QCOMPARE(QString::fromStdString(postChunked(server_->port(), "/api/v1/login", body)),
             statusLine);
    QCOMPARE(server_->get("/api/v2/list-table-using", token_).status, 200);
}

void ServerLimitsTest::compressedBodiesStopAtTheLimitOnceDecompressed() {
    const std::string body = R"({"email":"waiter@zadirav.vn","password":"123456","role":5})" +
                             std::string(4 * kBodyLimit, ' ');
    httplib::Client client("127.0.0.1", server_->port());
    client.set_compress(true); // a few KB on the wire
    const auto answer = client.Post("/api/v1/login", body, "application/json");
    QVERIFY(answer);
    QCOMPARE(answer->status, 413);
}

void ServerLimitsTest::busyPortIsAnError_data() {
    QTest::addColumn<bool>("printer");
    QTest::newRow("restaurant server") << false;
    QTest::newRow("printer simulator") << true;
}

void ServerLimitsTest::busyPortIsAnError() {
    QFETCH(bool, printer);
    QTemporaryDir dir;
    const QString port = QString::number(server_->port());
    DemoProcess second;
    QVERIFY(!second.start(printer ? QStringList{"--printer", port, "--out", dir.filePath("t.txt")}
                                  : QStringList{"--port", port, "--data", dir.path()}));
    QCOMPARE(second.stop(), 1);
    // The first server still answers every request.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(server_->get("/api/v2/list-table-using", token_).status, 200);
    }
}

void ServerLimitsTest::stopsAtOnceWithIdleKeepAliveConnections() {
    httplib::Client idle("127.0.0.1", server_->port());
    idle.set_keep_alive(true);
    const auto answer =
        idle.Get("/api/v2/list-table-using", {{"Authorization", "Bearer " + token_}});
    QVERIFY(answer);
    QCOMPARE(answer->status, 200);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(server_->stop(), 0);
    // The library's keep-alive wait is 5 s; stopping must not wait it out.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

ZADIRAV_TEST_GUILESS_MAIN(ServerLimitsTest)

} // namespace tst_server_limits

#include "tst_server_limits.moc"
