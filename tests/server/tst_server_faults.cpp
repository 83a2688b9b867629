#include "demo_process.h"
#include "end_with_test.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

namespace tst_server_faults {

// The fault mode: answers dropped, late or cut after their change was applied, and printer
// simulators that refuse or cut tickets, all following the seed.
class ServerFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void faultOptionsAreChecked_data();
    void faultOptionsAreChecked();
    void answersGoWrongOnlyAfterTheirChangeIsApplied();
    void theSameSeedGivesTheSameFaults();
    void faultyPrinterTakesNoTicket();
    void printerFaultsFollowTheSeed();
};

namespace {

// Short, so that no test waits long; the client's own wait is far longer.
constexpr int kDelayMs = 300;
constexpr int kReadWaitMs = 5000;

enum class Seen { whole, dropped, cut };

struct Reply {
    Seen seen = Seen::dropped;
    qint64 ms = 0; // from the request sent to the connection closed
};

// One request on its own connection, read to the end as raw bytes, so that a missing or
// short answer shows as such instead of as a client error.
Reply rawRequest(int port, const std::string& method, const std::string& path,
                 const std::string& body, const std::string& token, const std::string& key = {}) {
    const int fd = connectToLoopback(port);
    if (fd < 0) {
        return {};
    }
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                          "Authorization: Bearer " + token + "\r\nx-status-order: 2\r\n" +
                          "Content-Type: application/json\r\nConnection: close\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (!key.empty()) {
        request += "Idempotency-Key: " + key + "\r\n";
    }
    request += "\r\n" + body;
    // Started before the request leaves: the server may begin its delay before send() returns.
    QElapsedTimer clock;
    clock.start();
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, kReadWaitMs) > 0) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const qint64 ms = clock.elapsed();
    const auto headEnd = answer.find("\r\n\r\n");
    if (answer.empty() || headEnd == std::string::npos) {
        return {Seen::dropped, ms};
    }
    const std::string head = answer.substr(0, headEnd);
    const auto length = head.find("Content-Length: ");
    const std::size_t announced =
        length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    return {answer.size() - headEnd - 4 < announced ? Seen::cut : Seen::whole, ms};
}

QStringList faultOptions(int seed, double rate, const QString& log) {
    return {"--fault-seed",     QString::number(seed),     "--fault-rate", QString::number(rate),
            "--fault-delay-ms", QString::number(kDelayMs), "--fault-log",  log};
}

// The server's own record: the kind of fault of each of the first `count` answers ("" for
// an answer left alone), in the order the server drew them.
std::vector<QString> faultsOf(const QString& log, int count) {
    std::vector<QString> kinds(static_cast<std::size_t>(count));
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) {
        return kinds;
    }
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).split(QLatin1Char(' '));
        const int number = fields.value(0).toInt();
        if (number >= 1 && number <= count) {
            kinds[static_cast<std::size_t>(number - 1)] = fields.value(1).trimmed();
        }
    }
    return kinds;
}

// What the client must see of an answer the server faulted as `kind`: "" when the reply fits.
QString mismatch(const QString& kind, const Reply& reply) {
    const Seen expected = kind == "dropped" ? Seen::dropped
                          : kind == "cut"   ? Seen::cut
                                            : Seen::whole;
    if (reply.seen != expected) {
        return QStringLiteral("'%1' fault seen as %2").arg(kind).arg(int(reply.seen));
    }
    // A late answer is at least the delay late, however loaded the machine.
    if (kind == "late" && reply.ms < kDelayMs) {
        return QStringLiteral("late answer after only %1 ms").arg(reply.ms);
    }
    return {};
}

std::string confirmBody(std::int64_t orderId, std::int64_t dishId, int quantity) {
    const Json item = {{"menuItem_id", dishId}, {"unit_price", "45000"}, {"quantity", quantity}};
    return Json{{"order_id", orderId}, {"total", 0}, {"items", Json::array({item}).dump()}}.dump();
}

std::map<std::int64_t, int> billQuantities(DemoServer& server, std::int64_t orderId,
                                           const std::string& token) {
    std::map<std::int64_t, int> quantities;
    const Answer a =
        server.get("/api/v1/orders-for-table?order_id=" + std::to_string(orderId), token);
    for (const auto& line : a.json["data"][0]["order_item"]) {
        quantities[line["id"].get<std::int64_t>()] = line["quantity"].get<int>();
    }
    return quantities;
}

// The "faults: ..." line a run of the demo executable prints on stderr when it stops.
class SummarisedRun {
public:
    bool start(const QStringList& arguments) {
        process_.setProgram(demoServerPath());
        process_.setArguments(arguments);
        endWithTest(process_);
        process_.start();
        if (!process_.waitForStarted() || !process_.waitForReadyRead(kReadWaitMs)) {
            return false;
        }
        port_ = process_.readLine().trimmed().mid(13).toInt();
        return port_ > 0;
    }
    int port() const { return port_; }
    QString stopAndSummarise() {
        process_.terminate();
        process_.waitForFinished();
        return QString::fromUtf8(process_.readAllStandardError()).trimmed();
    }

private:
    QProcess process_;
    int port_ = 0;
};

std::string printRequest(std::int64_t orderId, int printerPort, int sending) {
    const Json line = {{"id", 101},         {"name", "Gỏi cuốn tôm thịt"},
                       {"price", "45000"},  {"dollarSign", "vnđ"},
                       {"count", 1},        {"unit", "Phần"},
                       {"printer_type", 2}, {"tax", 8}};
    return Json{
        {"content_cancel_order", nullptr},
        {"description", "lần " + std::to_string(sending)},
        {"restaurant", {{"id", 1}, {"name", "Nhà hàng Mirelo Demo"}}},
        {"order", {{"code", "DH1"}, {"order_time", sending}, {"table_name", "A1"}}},
        {"order_id", orderId},
        {"infoPrint", Json::array({{{"ip", "127.0.0.1"}, {"port", printerPort}, {"type", 2}}})},
        {"orderLineItems", Json::array({line})},
        {"status", 2}}
        .dump();
}

// Which of `count` kitchen tickets, printed through a server without faults, reach a printer
// simulator started with `printerArguments`; "0"/"1" per print, then the printer's summary.
std::pair<std::string, QString> printThrough(const QStringList& printerArguments, int count) {
    QTemporaryDir dir;
    SummarisedRun printer;
    if (!printer.start(QStringList{"--printer", "0", "--out", dir.filePath("kitchen.txt")} +
                       printerArguments)) {
        return {};
    }
    DemoServer server(
        {"--kitchen-printer", QString::number(printer.port()), "--printer-timeout-ms", "1000"});
    const std::string token = server.login();
    const Answer created =
        server.post("/api/v1/make-dine-in-orders", {{"order_id", 0}, {"table_id", "[4]"}}, token);
    const std::int64_t orderId = created.json["order_id"].get<std::int64_t>();
    std::string printed;
    for (int i = 1; i <= count; ++i) {
        printed += server
                       .post("/api/v2/print-in-bill-order",
                             Json::parse(printRequest(orderId, printer.port(), i)), token)
                       .body;
    }
    // The file exists once a first ticket was filed.
    QFile tickets(dir.filePath("kitchen.txt"));
    const int filed = tickets.open(QIODevice::ReadOnly)
                          ? int(QString::fromUtf8(tickets.readAll()).count("===== END TICKET"))
                          : 0;
    const int answeredOne = static_cast<int>(std::count(printed.begin(), printed.end(), '1'));
    if (filed != answeredOne) {
        return {"filed " + std::to_string(filed) + " but answered 1 " +
                    std::to_string(answeredOne) + " times",
                {}};
    }
    return {printed, printer.stopAndSummarise()};
}

} // namespace

void ServerFaultsTest::faultOptionsAreChecked_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("rate above 1") << QStringList{"--fault-rate", "1.5"};
    QTest::newRow("negative rate") << QStringList{"--fault-rate", "-0.1"};
    QTest::newRow("rate not a number") << QStringList{"--fault-rate", "half"};
    QTest::newRow("negative seed") << QStringList{"--fault-seed", "-1"};
    QTest::newRow("no delay") << QStringList{"--fault-delay-ms", "0"};
    QTest::newRow("missing value") << QStringList{"--fault-rate"};
}

void ServerFaultsTest::faultOptionsAreChecked() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    DemoProcess server;
    QVERIFY(!server.start(QStringList{"--port", "0", "--data", dir.path()} + arguments));
    QCOMPARE(server.stop(), 2);
}

void ServerFaultsTest::answersGoWrongOnlyAfterTheirChangeIsApplied() {
    DemoServer server;
    QVERIFY(server.started());
    const std::string token = server.login();
    const Answer created =
        server.post("/api/v1/make-dine-in-orders", {{"order_id", 0}, {"table_id", "[2]"}}, token);
    const std::int64_t orderId = created.json["order_id"].get<std::int64_t>();
    QTemporaryDir logDir;
    const QString log = logDir.filePath("faults.log");
    QVERIFY(server.restart(faultOptions(7, 1.0, log)));

    // Every answer goes wrong, as the server recorded it; each sending has its own dish and key.
    std::vector<Reply> replies;
    for (int i = 0; i < 9; ++i) {
        replies.push_back(rawRequest(server.port(), "POST", "/api/v1/confirm-orders",
                                     confirmBody(orderId, 101 + i, i + 1), token,
                                     "key-" + std::to_string(i)));
    }
    const std::vector<QString> faults = faultsOf(log, 9);
    std::map<QString, int> kinds;
    for (int i = 0; i < 9; ++i) {
        QVERIFY2(!faults[i].isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(mismatch(faults[i], replies[i]).isEmpty(),
                 qPrintable(mismatch(faults[i], replies[i])));
        ++kinds[faults[i]];
    }
    QVERIFY(kinds["dropped"] > 0 && kinds["late"] > 0 && kinds["cut"] > 0);

    // Each change was applied once, and its key answers it again without a second change.
    QVERIFY(server.restart());
    std::map<std::int64_t, int> expected;
    for (int i = 0; i < 9; ++i) {
        expected[101 + i] = i + 1;
    }
    QCOMPARE(billQuantities(server, orderId, token), expected);
    for (int i = 0; i < 9; ++i) {
        const Answer again =
            server.send("POST", "/api/v1/confirm-orders", confirmBody(orderId, 101 + i, i + 1),
                        token, "key-" + std::to_string(i));
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json["times_order"].get<int>(), i + 1);
    }
    QCOMPARE(billQuantities(server, orderId, token), expected);
}

void ServerFaultsTest::theSameSeedGivesTheSameFaults() {
    std::vector<std::vector<QString>> runs;
    for (const int seed : {11, 11, 12}) {
        QTemporaryDir logDir;
        const QString log = logDir.filePath("faults.log");
        DemoServer server(faultOptions(seed, 0.5, log));
        QVERIFY(server.started());
        const std::string token = "no-token"; // the answers are refusals, faulted all the same
        std::vector<Reply> replies;
        for (int i = 0; i < 16; ++i) {
            replies.push_back(
                rawRequest(server.port(), "GET", "/api/v2/list-table-using", "", token));
        }
        const std::vector<QString> faults = faultsOf(log, 16);
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(mismatch(faults[i], replies[i]).isEmpty(),
                     qPrintable(mismatch(faults[i], replies[i])));
        }
        runs.push_back(faults);
    }
    QVERIFY(runs[0] == runs[1]);
    QVERIFY(runs[0] != runs[2]);
    const auto faulted = std::count_if(runs[0].begin(), runs[0].end(),
                                       [](const QString& k) { return !k.isEmpty(); });
    QVERIFY2(faulted > 0 && faulted < 16, qPrintable(QString::number(faulted)));
}

void ServerFaultsTest::faultyPrinterTakesNoTicket() {
    const auto [printed, summary] = printThrough({"--fault-rate", "1", "--fault-seed", "3"}, 8);
    QCOMPARE(printed, std::string(8, '0'));
    // Both kinds came; a printer check (a connection without bytes) is never harmed.
    static const QRegularExpression counts(
        QStringLiteral("^faults: ([1-9]\\d*) refused, ([1-9]\\d*) cut tickets of 8 connections$"));
    QVERIFY2(counts.match(summary).hasMatch(), qPrintable(summary));
}

void ServerFaultsTest::printerFaultsFollowTheSeed() {
    const QStringList faults{"--fault-rate", "0.5", "--fault-seed", "5"};
    const auto first = printThrough(faults, 12);
    const auto second = printThrough(faults, 12);
    QCOMPARE(first.first, second.first);
    QVERIFY2(first.first.find('1') != std::string::npos &&
                 first.first.find('0') != std::string::npos,
             first.first.c_str());
    QCOMPARE(first.second, second.second);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerFaultsTest)

} // namespace tst_server_faults

#include "tst_server_faults.moc"
