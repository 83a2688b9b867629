#include "demo_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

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

enum class Seen { whole, late, dropped, cut };

const char* seenName(Seen seen) {
    switch (seen) {
    case Seen::whole:
        return "whole";
    case Seen::late:
        return "late";
    case Seen::dropped:
        return "dropped";
    case Seen::cut:
        return "cut";
    }
    return "?";
}

// One request on its own connection, read to the end as raw bytes, so that a missing or
// short answer shows as such instead of as a client error.
Seen rawRequest(int port, const std::string& method, const std::string& path,
                const std::string& body, const std::string& token, const std::string& key = {}) {
    const int fd = connectToLoopback(port);
    if (fd < 0) {
        return Seen::dropped;
    }
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                          "Authorization: Bearer " + token + "\r\nx-status-order: 2\r\n" +
                          "Content-Type: application/json\r\nConnection: close\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (!key.empty()) {
        request += "Idempotency-Key: " + key + "\r\n";
    }
    request += "\r\n" + body;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    QElapsedTimer clock;
    clock.start();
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
    const auto headEnd = answer.find("\r\n\r\n");
    if (answer.empty() || headEnd == std::string::npos) {
        return Seen::dropped;
    }
    const std::string head = answer.substr(0, headEnd);
    const auto length = head.find("Content-Length: ");
    const std::size_t announced =
        length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
    if (answer.size() - headEnd - 4 < announced) {
        return Seen::cut;
    }
    return clock.elapsed() >= kDelayMs ? Seen::late : Seen::whole;
}

QStringList faultOptions(int seed, double rate) {
    return {"--fault-seed",        QString::number(seed), "--fault-rate",
            QString::number(rate), "--fault-delay-ms",    QString::number(kDelayMs)};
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
        process_.setProgram(QStringLiteral(DEMO_SERVER_PATH));
        process_.setArguments(arguments);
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
    QVERIFY(server.restart(faultOptions(7, 1.0)));

    // Every answer goes wrong; each sending has its own dish and key.
    std::map<Seen, int> seen;
    for (int i = 0; i < 9; ++i) {
        const Seen s =
            rawRequest(server.port(), "POST", "/api/v1/confirm-orders",
                       confirmBody(orderId, 101 + i, i + 1), token, "key-" + std::to_string(i));
        QVERIFY2(s != Seen::whole, seenName(s));
        ++seen[s];
    }
    QVERIFY(seen[Seen::dropped] > 0 && seen[Seen::late] > 0 && seen[Seen::cut] > 0);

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
    std::vector<std::vector<Seen>> runs;
    for (const int seed : {11, 11, 12}) {
        DemoServer server(faultOptions(seed, 0.5));
        QVERIFY(server.started());
        const std::string token = "no-token"; // the answers are refusals, faulted all the same
        std::vector<Seen> run;
        for (int i = 0; i < 16; ++i) {
            run.push_back(rawRequest(server.port(), "GET", "/api/v2/list-table-using", "", token));
        }
        runs.push_back(run);
    }
    QVERIFY(runs[0] == runs[1]);
    QVERIFY(runs[0] != runs[2]);
    const auto faulted =
        std::count_if(runs[0].begin(), runs[0].end(), [](Seen s) { return s != Seen::whole; });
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

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_server_faults.moc"
