#include "checkout_client.h"
#include "test_registry.h"

#include <QtTest>

namespace tst_server_keys {

// The two ways the server treats "Idempotency-Key": by default a keyed write is applied once
// and every answer carries the key back to say so; with --without-keys the server knows no
// keys, as one that does only what the API says, and applies every request it receives.
// Each case runs on a server of its own.
class ServerKeysTest : public QObject {
    Q_OBJECT

private slots:
    void answersCarryTheKeyBack_data();
    void answersCarryTheKeyBack();
    void repeatedSending_data();
    void repeatedSending();
    void repeatedTicket_data();
    void repeatedTicket();
    void repeatedPayment_data();
    void repeatedPayment();
};

namespace {

QStringList modeArguments(bool withoutKeys) {
    return withoutKeys ? QStringList{"--without-keys"} : QStringList{};
}

void addModeRows() {
    QTest::addColumn<bool>("withoutKeys");
    QTest::newRow("keys") << false;
    QTest::newRow("without keys") << true;
}

int ticketCount(const DemoPrinter& printer) {
    return static_cast<int>(printer.tickets().count("===== END TICKET"));
}

std::int64_t portions(const Json& billLines) {
    std::int64_t sum = 0;
    for (const Json& line : billLines) {
        sum += line["quantity"].get<std::int64_t>();
    }
    return sum;
}

} // namespace

void ServerKeysTest::answersCarryTheKeyBack_data() {
    QTest::addColumn<bool>("withoutKeys");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("echoed");
    const Json newOrder = {{"order_id", 0}, {"table_id", "[5]"}};
    const Json signIn = {{"email", "waiter2"}, {"password", "123456"}, {"role", 5}};
    const QString tooLong(201, 'k');
    QTest::newRow("keyed write") << false << "POST"
                                 << "/api/v1/make-dine-in-orders" << newOrder << "create-1" << 200
                                 << true;
    QTest::newRow("route without keyed writes")
        << false << "POST"
        << "/api/v1/login" << signIn << "login-1" << 200 << true;
    QTest::newRow("read") << false << "GET"
                          << "/api/v2/list-table-using" << Json() << "read-1" << 200 << true;
    QTest::newRow("refused write")
        << false << "POST"
        << "/api/v1/confirm-orders" << Json::object() << "send-1" << 400 << true;
    QTest::newRow("unknown path") << false << "POST"
                                  << "/api/v1/nothing" << newOrder << "lost-1" << 404 << true;
    QTest::newRow("no key") << false << "POST"
                            << "/api/v1/make-dine-in-orders" << newOrder << "" << 200 << false;
    QTest::newRow("key refused as too long")
        << false << "POST"
        << "/api/v1/make-dine-in-orders" << newOrder << tooLong << 400 << false;
    QTest::newRow("without keys: keyed write")
        << true << "POST"
        << "/api/v1/make-dine-in-orders" << newOrder << "create-1" << 200 << false;
    QTest::newRow("without keys: refused write")
        << true << "POST"
        << "/api/v1/confirm-orders" << Json::object() << "send-1" << 400 << false;
    // Ignored altogether: not even its length is looked at.
    QTest::newRow("without keys: too long a key")
        << true << "POST"
        << "/api/v1/make-dine-in-orders" << newOrder << tooLong << 200 << false;
}

void ServerKeysTest::answersCarryTheKeyBack() {
    QFETCH(bool, withoutKeys);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(Json, body);
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(bool, echoed);
    DemoServer server(modeArguments(withoutKeys));
    QVERIFY(server.started());
    const std::string token = server.login();
    const Answer a =
        server.send(method.toStdString(), path.toStdString(),
                    body.is_null() ? std::string() : body.dump(), token, key.toStdString());
    QCOMPARE(a.status, status);
    QCOMPARE(a.idempotencyKey,
             echoed ? std::optional(key.toStdString()) : std::optional<std::string>());
}

void ServerKeysTest::repeatedSending_data() {
    addModeRows();
}

// The same sending sent twice under one key: applied once with keys, twice without.
void ServerKeysTest::repeatedSending() {
    QFETCH(bool, withoutKeys);
    DemoServer server(modeArguments(withoutKeys));
    QVERIFY(server.started());
    CheckoutClient client(server);
    const std::int64_t order = client.openOrder(1, {});
    QVERIFY(order > 0);
    const Json sending = {{"order_id", order}, {"items", R"([{"menuItem_id":101,"quantity":2}])"}};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Answer a =
            server.post("/api/v1/confirm-orders", sending, client.token(), "send-once");
        QCOMPARE(a.status, 200);
    }
    QCOMPARE(portions(client.billLines(order)), withoutKeys ? 4 : 2);
}

void ServerKeysTest::repeatedTicket_data() {
    addModeRows();
}

// A kitchen ticket sent twice under one key: printed once with keys, twice without.
void ServerKeysTest::repeatedTicket() {
    QFETCH(bool, withoutKeys);
    DemoPrinter kitchen;
    QVERIFY(kitchen.started());
    DemoServer server(modeArguments(withoutKeys));
    QVERIFY(server.started());
    const std::string token = server.login();
    const Json ticket = {
        {"restaurant", {{"id", 1}, {"name", "Nhà hàng Mirelo Demo"}}},
        {"order", {{"code", "DH000001"}, {"order_time", 1}, {"table_name", "A1"}}},
        {"order_id", 1},
        {"infoPrint", Json::array({{{"ip", "127.0.0.1"}, {"port", kitchen.port()}, {"type", 2}}})},
        {"orderLineItems", Json::array({{{"id", 101},
                                         {"name", "Gỏi cuốn tôm thịt"},
                                         {"price", "45000"},
                                         {"count", 1},
                                         {"unit", "Phần"},
                                         {"printer_type", 2},
                                         {"tax", 8}}})},
        {"status", 2}};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Answer a = server.post("/api/v2/print-in-bill-order", ticket, token, "print-once");
        QCOMPARE(a.body, std::string("1"));
    }
    QCOMPARE(ticketCount(kitchen), withoutKeys ? 2 : 1);
}

void ServerKeysTest::repeatedPayment_data() {
    QTest::addColumn<bool>("withoutKeys");
    QTest::addColumn<bool>("printerFirstDown");
    QTest::addColumn<int>("againStatus");
    QTest::addColumn<int>("bills");
    QTest::newRow("keys: answer lost") << false << false << 200 << 1;
    QTest::newRow("keys: bill not printed") << false << true << 200 << 1;
    // Taken as a new payment, of an order that is paid by then.
    QTest::newRow("without keys: answer lost") << true << false << 409 << 1;
    QTest::newRow("without keys: bill not printed") << true << true << 409 << 0;
}

// A payment pressed again under its key, the bill printer up by then. With keys it is the
// same payment (its answer again, or its bill printed where missing); without, it is a new
// payment, which a paid order refuses, so the bill not printed never is.
void ServerKeysTest::repeatedPayment() {
    QFETCH(bool, withoutKeys);
    QFETCH(bool, printerFirstDown);
    QFETCH(int, againStatus);
    QFETCH(int, bills);
    DemoPrinter printer;
    QVERIFY(printer.started());
    DemoServer server(modeArguments(withoutKeys));
    QVERIFY(server.started());
    CheckoutClient client(server);
    const std::int64_t order = client.openOrder(2, {{101, 1}});
    QVERIFY(order > 0);
    Json payment = client.paymentBody(
        order, Json::array({billPrinter(printerFirstDown ? closedPort() : printer.port())}),
        Json::array(), Json::array(), nullptr);
    const Answer paid = client.pay(payment, "pay-once");
    QCOMPARE(paid.status, 200);
    QCOMPARE(paid.body, std::string(printerFirstDown ? "0" : "1"));

    payment["infoPrint"] = Json::array({billPrinter(printer.port())});
    const Answer again = client.pay(payment, "pay-once");
    QCOMPARE(again.status, againStatus);
    if (againStatus == 200) {
        QCOMPARE(again.body, std::string("1"));
    } else {
        QCOMPARE(again.json["message"], Json("Đơn bàn đã được thanh toán"));
    }
    QCOMPARE(ticketCount(printer), bills);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerKeysTest)

} // namespace tst_server_keys

#include "tst_server_keys.moc"
