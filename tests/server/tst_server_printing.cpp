/*
 * Sends print requests to a demo server and checks which printer simulators receive a ticket, what
 * it says and whether the answer is "1" or "0". One server, one order and two printers, for
 * kitchen and bar, serve the whole run, so cases compare ticket counts before and after. The
 * helpers build printers and order lines that are matched by type, and print() wraps them in a
 * request. Printers that fail, close badly or hang are played by a simulator made inside the case.
 */
#include "demo_process.h"
#include "fake_printer.h"
#include "test_registry.h"

#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

#include <future>

namespace tst_server_printing {

// The printer query and the kitchen tickets written to printer simulators.
class ServerPrintingTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the cases and also before the _data slots, which is why those may ask the
    // printers for their ports.
    void initTestCase();
    void printerQueryNamesConfiguredPrinters_data();
    void printerQueryNamesConfiguredPrinters();
    void printerQueryNeedsAnOpenOrder();
    void ticketGoesToThePrinterOfItsDishes();
    void cancellationTicketShowsTheReason();
    void printerCheckConnectionLeavesNoTicket();
    void answersZeroWhenAPrinterIsDown();
    void printerWithoutMatchingLinesIsNotUsed();
    void answersOneOnlyWhenThePrinterClosesCleanly_data();
    void answersOneOnlyWhenThePrinterClosesCleanly();
    void printerAddressesAreValidated_data();
    void printerAddressesAreValidated();
    void keyedTicketReachesEachPrinterOnce();
    void hungPrinterHoldsUpOnlyItsOwnTickets();

private:
    // Reason and note are sent as null when left out. The status is 2 for an ordinary ticket and 3
    // for a cancellation in the cases here.
    Answer print(const Json& printers, const Json& lines, int status, const Json& reason = nullptr,
                 const Json& note = nullptr, const std::string& key = {});

    // The printers are declared before the server, so they outlive it when the members are
    // destroyed in reverse order.
    std::unique_ptr<DemoPrinter> kitchen_;
    std::unique_ptr<DemoPrinter> bar_;
    std::unique_ptr<DemoServer> server_;
    std::string token_;
    // One open order shared by the cases; they print for it but do not change it.
    std::int64_t orderId_ = 0;
};

namespace {

// Type 2 is the kitchen, 4 the bar and 1 the bill printer, as the printer query below confirms.
Json printer(int port, int type) {
    return {{"ip", "127.0.0.1"}, {"port", port}, {"type", type}};
}

// The printer type decides which printer gets the line. Price, unit and tax are the same for each
// dish because the cases look at names and counts.
Json line(int id, const char* name, int count, int printerType) {
    return {{"id", id},
            {"name", name},
            {"price", "45000"},
            {"dollarSign", "vnđ"},
            {"count", count},
            {"unit", "Phần"},
            {"printer_type", printerType},
            {"tax", 8}};
}

// Counts closing marks, so a ticket that broke off is not counted.
int ticketCount(const QString& text) {
    return text.count("===== END TICKET");
}

// Shortened for this run: how long one exchange with a printer may take.
constexpr int kPrinterTimeoutMs = 1000;

} // namespace

void ServerPrintingTest::initTestCase() {
    // Both printers must be running before the server starts, since their ports are part of its
    // command line.
    kitchen_ = std::make_unique<DemoPrinter>();
    bar_ = std::make_unique<DemoPrinter>();
    QVERIFY(kitchen_->started());
    QVERIFY(bar_->started());
    // No bill printer is started at 9999; the port is just reported back by the printer query. The
    // timeout of 1000 ms keeps the cases with a silent printer short.
    server_ = std::make_unique<DemoServer>(
        QStringList{"--kitchen-printer", QString::number(kitchen_->port()), "--bar-printer",
                    QString::number(bar_->port()), "--bill-printer", "9999", "--printer-timeout-ms",
                    QString::number(kPrinterTimeoutMs)});
    QVERIFY(server_->started());
    token_ = server_->login();
    // The table list is sent as text holding JSON, not as an array. Two tables give the joined
    // name "A3,A7" that is looked for on the ticket.
    const Answer created = server_->post("/api/v1/make-dine-in-orders",
                                         {{"order_id", 0}, {"table_id", "[3, 7]"}}, token_);
    QCOMPARE(created.status, 200);
    orderId_ = created.json["order_id"].get<std::int64_t>();
}

// Builds the full request around the parts a case varies. The order code and table name are fixed
// here, and the kitchen ticket is compared with them.
Answer ServerPrintingTest::print(const Json& printers, const Json& lines, int status,
                                 const Json& reason, const Json& note, const std::string& key) {
    return server_->post(
        "/api/v2/print-in-bill-order",
        {{"content_cancel_order", reason},
         {"description", note},
         {"restaurant", {{"id", 1}, {"name", "Nhà hàng Mirelo Demo"}}},
         {"order", {{"code", "DH000001"}, {"order_time", 2}, {"table_name", "A3,A7"}}},
         {"order_id", orderId_},
         {"infoPrint", printers},
         {"orderLineItems", lines},
         {"status", status}},
        token_, key);
}

void ServerPrintingTest::printerQueryNamesConfiguredPrinters_data() {
    QTest::addColumn<QString>("types");
    QTest::addColumn<QList<int>>("expectedTypes");
    QTest::newRow("kitchen and bar") << "[2, 4]" << QList<int>{2, 4};
    QTest::newRow("bill only") << "[1]" << QList<int>{1};
    // A type nobody configured is no error: the query succeeds with an empty printer list.
    QTest::newRow("unknown type") << "[7]" << QList<int>{};
}

void ServerPrintingTest::printerQueryNamesConfiguredPrinters() {
    QFETCH(QString, types);
    QFETCH(QList<int>, expectedTypes);
    // The brackets and the comma of the type list have to be percent-encoded to travel in a query.
    const std::string query = "/api/v2/list-table-using?type_order=" + std::to_string(orderId_) +
                              "&printer_type=" + QUrl::toPercentEncoding(types).toStdString();
    const Answer a = server_->get(query, token_);
    QCOMPARE(a.status, 200);
    const Json& data = a.json["data"];
    // The table lists have to be there even though the query asks about printers.
    QVERIFY(data["not_use"].is_array() && data["using"].is_array() &&
            data["user_using"].is_array());
    const Json& printers = data["ip_order"];
    QVERIFY(printers.is_array());
    QList<int> gotTypes;
    for (const auto& p : printers) {
        QCOMPARE(p["ip"].get<std::string>(), std::string("127.0.0.1"));
        const int type = p["type"].get<int>();
        gotTypes << type;
        // Type 2 maps to the kitchen port, 4 to the bar port and the rest to 9999, the bill
        // printer from initTestCase().
        const int expectedPort = type == 2 ? kitchen_->port() : type == 4 ? bar_->port() : 9999;
        QCOMPARE(p["port"].get<int>(), expectedPort);
    }
    // Compared as a list, so the order of the printers counts too.
    QCOMPARE(gotTypes, expectedTypes);
}

void ServerPrintingTest::printerQueryNeedsAnOpenOrder() {
    // The encoded part is [2], a valid type; the unknown order alone causes the 404.
    QCOMPARE(server_->get("/api/v2/list-table-using?type_order=424242&printer_type=%5B2%5D", token_)
                 .status,
             404);
}

// One request with two printers and two dishes must come out as two tickets, each holding its own
// dish and not the other.
void ServerPrintingTest::ticketGoesToThePrinterOfItsDishes() {
    const int kitchenBefore = ticketCount(kitchen_->tickets());
    const int barBefore = ticketCount(bar_->tickets());
    const Answer a =
        print(Json::array({printer(kitchen_->port(), 2), printer(bar_->port(), 4)}),
              Json::array({line(101, "Gỏi cuốn tôm thịt", 2, 2), line(133, "Cà phê đen", 1, 4)}), 2,
              nullptr, "Ít cay");
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, std::string("1"));
    const QString kitchen = kitchen_->tickets();
    const QString bar = bar_->tickets();
    QCOMPARE(ticketCount(kitchen), kitchenBefore + 1);
    QCOMPARE(ticketCount(bar), barBefore + 1);
    // Takes the text after the last opening mark, so dishes on older tickets cannot satisfy or
    // spoil the checks.
    const QString kitchenTicket = kitchen.section("===== BEGIN TICKET", -1);
    for (const char* expected :
         {"Nhà hàng Mirelo Demo", "A3,A7", "DH000001", "2 x Gỏi cuốn tôm thịt", "Ít cay"}) {
        QVERIFY2(kitchenTicket.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!kitchenTicket.contains(QString::fromUtf8("Cà phê đen")));
    const QString barTicket = bar.section("===== BEGIN TICKET", -1);
    QVERIFY(barTicket.contains(QString::fromUtf8("1 x Cà phê đen")));
    QVERIFY(!barTicket.contains(QString::fromUtf8("Gỏi cuốn")));
}

// The negative count together with status 3 makes this a cancellation; the count is printed with
// its sign.
void ServerPrintingTest::cancellationTicketShowsTheReason() {
    const Answer a =
        print(Json::array({printer(kitchen_->port(), 2)}),
              Json::array({line(101, "Gỏi cuốn tôm thịt", -1, 2)}), 3, "Khách báo huỷ");
    QCOMPARE(a.body, std::string("1"));
    const QString ticket = kitchen_->tickets().section("===== BEGIN TICKET", -1);
    QVERIFY(ticket.contains(QString::fromUtf8("HUỶ")));
    QVERIFY(ticket.contains(QString::fromUtf8("-1 x Gỏi cuốn tôm thịt")));
    QVERIFY(ticket.contains(QString::fromUtf8("Khách báo huỷ")));
}

// A connection that is opened and closed without data must not be recorded as a ticket. The text
// from before is kept whole, so that everything added later can be cut out.
void ServerPrintingTest::printerCheckConnectionLeavesNoTicket() {
    const QString before = kitchen_->tickets();
    {
        // The inner block destroys the socket before printing starts, so the check is over by
        // then.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(kitchen_->port()));
        QVERIFY(probe.waitForConnected(5000));
        probe.disconnectFromHost();
    }
    // A ticket printed after the check is the only thing added.
    QCOMPARE(print(Json::array({printer(kitchen_->port(), 2)}),
                   Json::array({line(102, "Chả giò rế", 1, 2)}), 2)
                 .body,
             std::string("1"));
    // Tickets are appended, so what follows the old length is new. An empty ticket left by the
    // check would make the count 2.
    const QString added = kitchen_->tickets().mid(before.size());
    QCOMPARE(ticketCount(added), 1);
    QVERIFY(added.contains(QString::fromUtf8("Chả giò rế")));
}

// One unreachable printer turns the whole answer into "0", with status 200, since the request
// itself was valid.
void ServerPrintingTest::answersZeroWhenAPrinterIsDown() {
    const int barBefore = ticketCount(bar_->tickets());
    const Answer a = print(
        Json::array({printer(closedPort(), 2), printer(bar_->port(), 4)}),
        Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2), line(133, "Cà phê đen", 1, 4)}), 2);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, std::string("0"));
    // The printers that are up still print.
    QCOMPARE(ticketCount(bar_->tickets()), barBefore + 1);
    // An unusable host is treated like a printer that is down, whereas a port or type out of range
    // is refused with 400.
    const Answer outside = print(Json::array({{{"ip", "no-address"}, {"port", 9100}, {"type", 2}}}),
                                 Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2)}), 2);
    QCOMPARE(outside.body, std::string("0"));
}

void ServerPrintingTest::printerWithoutMatchingLinesIsNotUsed() {
    const int barBefore = ticketCount(bar_->tickets());
    // Neither printer has a matching line. The second one is unreachable on purpose: had the
    // server tried it, the answer would be "0".
    const Answer a = print(Json::array({printer(bar_->port(), 4), printer(closedPort(), 1)}),
                           Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2)}), 2);
    QCOMPARE(a.body, std::string("1"));
    QCOMPARE(ticketCount(bar_->tickets()), barBefore);
}

void ServerPrintingTest::answersOneOnlyWhenThePrinterClosesCleanly_data() {
    // The ending is carried as an int, so the enum need not be registered as a Qt metatype; the
    // test casts it back.
    QTest::addColumn<int>("ending");
    QTest::addColumn<QByteArray>("body");
    // Receiving the bytes is not enough for "1": the reset row gets the ticket too and still gives
    // "0". In the trickle row a byte arrives every 100 ms, so a limit restarted by each byte would
    // never run out; the 1000 ms must cover the whole exchange.
    QTest::newRow("closes after the ticket") << int(FakePrinter::Ending::close) << QByteArray("1");
    QTest::newRow("resets after the ticket") << int(FakePrinter::Ending::reset) << QByteArray("0");
    QTest::newRow("never closes") << int(FakePrinter::Ending::silent) << QByteArray("0");
    // One status byte every 100 ms for longer than the whole exchange may take.
    QTest::newRow("trickles status bytes") << int(FakePrinter::Ending::trickle) << QByteArray("0");
    QTest::newRow("resets before reading")
        << int(FakePrinter::Ending::earlyStop) << QByteArray("0");
}

void ServerPrintingTest::answersOneOnlyWhenThePrinterClosesCleanly() {
    QFETCH(int, ending);
    QFETCH(QByteArray, body);
    FakePrinter fake(static_cast<FakePrinter::Ending>(ending));
    const Answer a = print(Json::array({printer(fake.port(), 2)}),
                           Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2)}), 2);
    QCOMPARE(a.status, 200);
    QCOMPARE(QByteArray::fromStdString(a.body), body);
}

void ServerPrintingTest::printerAddressesAreValidated_data() {
    // The numbers are kept as text because 18446744073709551615 does not fit a signed 64-bit
    // column.
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QByteArray>("type");
    const QByteArray kitchen = QByteArray::number(kitchen_->port());
    // 2^32 more than the kitchen port reaches the kitchen when cut to 32 bits.
    QTest::newRow("port beyond 32 bits")
        << QByteArray::number(4294967296LL + kitchen_->port()) << QByteArray("2");
    QTest::newRow("port 0") << QByteArray("0") << QByteArray("2");
    // Cut to 16 bits, 65536 would become 0, so the range has to be checked before the number is
    // narrowed.
    QTest::newRow("port above 65535") << QByteArray("65536") << QByteArray("2");
    // Read as -1 when taken for a signed number.
    QTest::newRow("type beyond 64 bits") << kitchen << QByteArray("18446744073709551615");
}

void ServerPrintingTest::printerAddressesAreValidated() {
    QFETCH(QByteArray, port);
    QFETCH(QByteArray, type);
    const int before = ticketCount(kitchen_->tickets());
    // Parsing the text puts the digits into the request as a JSON number, without passing through
    // a narrower C++ type first.
    const Json printer = {{"ip", "127.0.0.1"},
                          {"port", Json::parse(port.toStdString())},
                          {"type", Json::parse(type.toStdString())}};
    const Answer a =
        print(Json::array({printer}), Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2)}), 2);
    QCOMPARE(a.status, 400);
    // The kitchen count is the important check: a number cut to the kitchen's port would have
    // printed a ticket there.
    QCOMPARE(ticketCount(kitchen_->tickets()), before);
}

// The two cases defined after this line run as well, because Qt finds the slots through the class
// declaration.
ZADIRAV_TEST_GUILESS_MAIN(ServerPrintingTest)

// A retry after a lost answer, or "Thử in lại" after one printer failed, prints only where the
// ticket did not arrive yet; another key is another ticket.
void ServerPrintingTest::keyedTicketReachesEachPrinterOnce() {
    const Json lines =
        Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2), line(133, "Cà phê đen", 1, 4)});
    const int kitchenBefore = ticketCount(kitchen_->tickets());
    const int barBefore = ticketCount(bar_->tickets());
    const std::string key = "6f1d2c7e-0b1a-4c55-9a47-printonce";
    {
        // This printer takes the ticket and then resets the connection, so its delivery counts as
        // failed. The block ends its life before the retry.
        FakePrinter failing(FakePrinter::Ending::reset);
        const Answer first =
            print(Json::array({printer(kitchen_->port(), 2), printer(failing.port(), 4)}), lines, 2,
                  nullptr, nullptr, key);
        QCOMPARE(first.body, std::string("0"));
    }
    // The kitchen has its ticket although the answer was "0"; this is the one the retries must not
    // repeat.
    QCOMPARE(ticketCount(kitchen_->tickets()), kitchenBefore + 1);

    const Json both = Json::array({printer(kitchen_->port(), 2), printer(bar_->port(), 4)});
    // The first round delivers the bar ticket, now to a working address. The second has nothing
    // left to print and still answers "1".
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Answer again = print(both, lines, 2, nullptr, nullptr, key);
        QCOMPARE(again.status, 200);
        QCOMPARE(again.body, std::string("1"));
    }
    QCOMPARE(ticketCount(kitchen_->tickets()), kitchenBefore + 1);
    QCOMPARE(ticketCount(bar_->tickets()), barBefore + 1);

    // With a new key the same lines are a new ticket, so both counts rise to 2 above the start.
    QCOMPARE(print(both, lines, 2, nullptr, nullptr, key + "-next").body, std::string("1"));
    QCOMPARE(ticketCount(kitchen_->tickets()), kitchenBefore + 2);
    QCOMPARE(ticketCount(bar_->tickets()), barBefore + 2);
}

// Tickets for a healthy printer do not queue behind a keyed ticket stuck at a hung one. The
// server here waits for a printer far longer than the test runs; the test ends the hang.
void ServerPrintingTest::hungPrinterHoldsUpOnlyItsOwnTickets() {
    // A server of its own keeps the long timeout away from the other cases, which rely on the
    // short one.
    DemoServer server({"--printer-timeout-ms", "60000"});
    QVERIFY(server.started());
    const std::string token = server.login();
    FakePrinter hung(FakePrinter::Ending::hang);
    // The printer type is taken from the first line, so the printer matches the dish and is really
    // used.
    const auto request = [&](int port, const Json& lines, const std::string& key) {
        return server.post("/api/v2/print-in-bill-order",
                           {{"order", {{"code", "DH000002"}, {"table_name", "A5"}}},
                            {"infoPrint", Json::array({printer(port, lines[0]["printer_type"])})},
                            {"orderLineItems", lines},
                            {"status", 2}},
                           token, key);
    };
    // The future waits in its destructor until the request returns. The guard below is declared
    // later and so destroyed earlier, which frees the printer even when a check ends the case
    // early.
    auto stuck = std::async(std::launch::async, [&] {
        return request(hung.port(), Json::array({line(101, "Gỏi cuốn tôm thịt", 1, 2)}),
                       "hung-kitchen");
    });
    // Before the request is waited for, also when a check fails.
    const auto releaseFirst = qScopeGuard([&] { hung.release(); });
    // The healthy tickets must be sent while the other one is already stuck, so the connection is
    // awaited first.
    QVERIFY(hung.connectedWithin(10000));
    const int before = ticketCount(bar_->tickets());
    // Each round has its own key; with a shared one the second and third would count as repeats
    // and print nothing.
    for (int i = 0; i < 3; ++i) {
        const Answer healthy = request(bar_->port(), Json::array({line(133, "Cà phê đen", 1, 4)}),
                                       "healthy-bar-" + std::to_string(i));
        QCOMPARE(healthy.body, std::string("1"));
    }
    QCOMPARE(ticketCount(bar_->tickets()), before + 3);
    // Still waiting after three finished tickets, so those did not queue behind the stuck one.
    QVERIFY(stuck.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    hung.release();
    // The released printer did not finish its exchange properly, so the stuck ticket is reported
    // as not printed.
    QCOMPARE(stuck.get().body, std::string("0"));
}

} // namespace tst_server_printing

#include "tst_server_printing.moc"
