/*
 * Drives a demo server through a client and checks how it settles a restaurant order, with a
 * printer simulator receiving the bills. The printer, the server and the login are made once,
 * while a new two-dish order is opened before each case and cancelled after it. A typical case
 * holds coupons, applies discounts, sends the vouchers from that answer back in the payment, then
 * compares the answer, the ticket count and the table. Points and coupons live in the shared
 * server, so what one case spends is missing for the next and the order of the cases matters.
 */
#include "checkout_client.h"
#include "fake_printer.h"
#include "test_registry.h"

#include <QtTest>

#include <future>

namespace tst_server_payment {

// Paying an order: what is recorded, spent, freed and printed, and payments refused or
// answered once.
class ServerPaymentTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first case, and init() and cleanup() around each case and
    // each row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();
    // Cases run in the order declared here. This one expects 120 - 10 = 110 points afterwards, so
    // it has to come before the others that spend points of the same customer.
    void paymentRecordsPrintsAndFrees();
    void paymentWithoutDiscountsOrRating();
    void repeatedKeyIsAnsweredOnce();
    void billNotPrintedIsPrintedAgainUnderItsKey();
    void billReachesEachPrinterOnce();
    void hungBillPrinterHoldsUpNothingElse();
    // A slot ending in _data fills the rows for the slot of the same name, which then runs once
    // per row with a fresh order.
    void staleDishDiscountIsRefused_data();
    void staleDishDiscountIsRefused();
    void pointsSpentElsewhereRefuseThePayment();
    void badPaymentsAreRefused_data();
    void badPaymentsAreRefused();

private:
    // Tickets pile up over the whole run, so cases compare this count before and after instead of
    // expecting a fixed number.
    int ticketCount() const;
    QString lastTicket() const;
    Json customer(const char* phone);
    bool tableIsFree(int table);

    // Members are destroyed in reverse order: the client goes before the server it was built on,
    // and the server before the printer it was given.
    std::unique_ptr<DemoPrinter> printer_;
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<CheckoutClient> client_;
    // The order opened by init() for the running case. A second order opened inside a case is not
    // tracked here, so that case has to cancel or pay it itself.
    std::int64_t order_ = 0;
};

namespace {

// The balance holds for a fresh server; cases that compare it later read it again first.
const char* const kMai = "0912345678"; // 120 points worth 1.000 ₫ each
// Cases needing a second open order take kTable + 1, as this table is occupied by the order from
// init().
constexpr int kTable = 4;

// A complete rating: stars, ticked remarks and free text. The printed bill is searched for these
// same texts, so a change here needs the same change in the expected lines.
Json rating() {
    return {{"star", 4},
            {"comment_checkbox", Json::array({"Phục vụ nhanh", "Đồ ăn ngon"})},
            {"textarea", "Món ngon, sẽ quay lại"}};
}

} // namespace

void ServerPaymentTest::initTestCase() {
    // The printer comes first because its port is passed to the server on the command line.
    printer_ = std::make_unique<DemoPrinter>();
    QVERIFY(printer_->started());
    server_ = std::make_unique<DemoServer>(
        QStringList{"--bill-printer", QString::number(printer_->port())});
    QVERIFY(server_->started());
    client_ = std::make_unique<CheckoutClient>(*server_);
    // The login has to succeed here: the token is also used for the requests that cases send
    // directly through the server.
    QVERIFY(client_->loggedIn());
}

void ServerPaymentTest::init() {
    // Gỏi cuốn x2 (90.000), Cà phê đen x1 (25.000): 115.000 ₫.
    order_ = client_->openOrder(kTable, {{101, 2}, {133, 1}});
    // A failed check in init() makes Qt Test skip the case, so the cases can rely on a valid order
    // number.
    QVERIFY(order_ > 0);
}

// Runs after paid orders as well, which is why the answer is not looked at.
void ServerPaymentTest::cleanup() {
    // An order a case left unpaid gives its table back.
    client_->cancelOrder(order_);
}

int ServerPaymentTest::ticketCount() const {
    // Counts closing marks, so a ticket that broke off halfway is not taken for a printed one.
    return static_cast<int>(printer_->tickets().count("===== END TICKET"));
}

QString ServerPaymentTest::lastTicket() const {
    // Section -1 is the text after the last opening mark, which leaves out the tickets of earlier
    // cases.
    return printer_->tickets().section("===== BEGIN TICKET", -1);
}

Json ServerPaymentTest::customer(const char* phone) {
    // Asks the server anew on each call, so the points are those after the latest payment.
    return client_->findCustomer(phone, order_).json["data"]["customer"];
}

// Looks for the table in the server's list of unused tables; a table that is not listed counts as
// taken.
bool ServerPaymentTest::tableIsFree(int table) {
    const Answer a = server_->get("/api/v2/list-table-using", client_->token());
    for (const auto& t : a.json["data"]["not_use"]) {
        if (t["id"] == table) {
            return true;
        }
    }
    return false;
}

// Follows one payment with three kinds of discount from the held coupon to the printed ticket,
// then checks what it left behind: the table, the open orders, the bill, the points and the
// coupon.
void ServerPaymentTest::paymentRecordsPrintsAndFrees() {
    const Json held = client_->holdCoupons("GIAM10", order_);
    const Json policy = client_->policy(kMai, "CS-VANG-GOICUON", order_);
    // The last argument is an amount in đồng, not a number of points: 10000 at 1.000 ₫ a point
    // spends 10 points.
    const Answer applied = client_->apply(order_, kMai, Json::array({policy}), held, 10000);
    QCOMPARE(applied.status, 200);
    const Json vouchers = applied.json["data"]["data"];
    // The dish policy takes 50% of 90.000, which is 45.000. The coupon takes 10% of the full
    // 115.000, which is 11.500, not 10% of what is left after the policy. With 10.000 for points
    // the discounts add up to 66.500, leaving 48.500 to pay.
    QCOMPARE(vouchers.size(), std::size_t{3}); // 45.000 + 11.500 + 10.000
    const int before = ticketCount();

    // The vouchers and the data for creating them go back just as the apply step answered them;
    // badPaymentsAreRefused shows that changed ones are turned down.
    const Answer paid = client_->pay(
        client_->paymentBody(order_, Json::array({billPrinter(printer_->port())}), vouchers,
                             applied.json["data"]["dataCreateVouchers"], rating()));
    QCOMPARE(paid.status, 200);
    // The body is a bare "1" when the bill was printed and "0" when it was not. The status is 200
    // in both cases, so checking the status alone would miss a failed print.
    QCOMPARE(paid.body, std::string("1"));
    QCOMPARE(ticketCount(), before + 1);
    const QString ticket = lastTicket();
    for (const char* expected :
         {"Nhà hàng Mirelo Demo", "Bàn: A4", "Mã đơn: DH", "2 x Gỏi cuốn tôm thịt",
          "45.000 ₫ = 90.000 ₫", "1 x Cà phê đen", "25.000 ₫ = 25.000 ₫",
          "Hạng Vàng: Gỏi cuốn giảm 50% - Gỏi cuốn tôm thịt: -45.000 ₫",
          "Mã GIAM10 - Tổng bill: -11.500 ₫", "Dùng 10 điểm tích luỹ: -10.000 ₫",
          "Tổng hoá đơn: 115.000 ₫", "Giảm giá: -66.500 ₫", "Tiền thanh toán: 48.500 ₫",
          "Đánh giá: 4/5", "Phục vụ nhanh, Đồ ăn ngon", "Món ngon, sẽ quay lại"}) {
        // The expected text doubles as the failure message, so a failing run names the line that
        // is absent from the ticket.
        QVERIFY2(ticket.contains(QString::fromUtf8(expected)), expected);
    }

    // The table is free, the order gone from the open orders and its bill settled.
    QVERIFY(tableIsFree(kTable));
    const Answer tables = server_->get("/api/v2/list-table-using", client_->token());
    for (const auto& o : tables.json["data"]["user_using"]) {
        QVERIFY(o["id"] != order_);
    }
    const Answer bill = server_->get("/api/v1/orders-for-table?order_id=" + std::to_string(order_),
                                     client_->token());
    QCOMPARE(bill.status, 200);
    // A settled order is still answered with 200; the absent "data" is what tells it from an open
    // one.
    QVERIFY(!bill.json.contains("data"));
    // The points are spent and the coupon is used for good.
    QCOMPARE(customer(kMai)["point"], Json(110));
    // Trying the coupon again needs an open order, and the paid one no longer is.
    const std::int64_t next = client_->openOrder(kTable + 1, {{101, 1}});
    QCOMPARE(client_->holdCoupons("GIAM10", next), Json::array());
    // The paid order takes no more dishes.
    QCOMPARE(server_
                 ->post("/api/v1/confirm-orders",
                        {{"order_id", order_}, {"items", R"([{"menuItem_id":101,"quantity":1}])"}},
                        client_->token())
                 .status,
             409);
    // cleanup() knows nothing of this order, so its table would stay taken for later cases that
    // use kTable + 1.
    client_->cancelOrder(next);
}

void ServerPaymentTest::paymentWithoutDiscountsOrRating() {
    // A coupon held but never applied is not spent.
    QCOMPARE(client_->holdCoupons("GIAM50K", order_).size(), std::size_t{1});
    // The vouchers are two empty lists and the rating is null. That is a valid payment, unlike one
    // with these keys left out.
    const Answer paid =
        client_->pay(client_->paymentBody(order_, Json::array({billPrinter(printer_->port())}),
                                          Json::array(), Json::array(), nullptr));
    QCOMPARE(paid.body, std::string("1"));
    const QString ticket = lastTicket();
    QVERIFY(ticket.contains(QString::fromUtf8("Giảm giá: 0 ₫")));
    QVERIFY(ticket.contains(QString::fromUtf8("Tiền thanh toán: 115.000 ₫")));
    QVERIFY(!ticket.contains(QString::fromUtf8("Đánh giá")));
    const std::int64_t next = client_->openOrder(kTable + 1, {});
    // The coupon can be held by another order, which shows that the payment did not use it up.
    // Releasing it afterwards keeps it available for billNotPrintedIsPrintedAgainUnderItsKey,
    // which applies it for real.
    QCOMPARE(client_->holdCoupons("GIAM50K", next).size(), std::size_t{1});
    client_->release("CP-GIAM50K", next);
    client_->cancelOrder(next);
}

void ServerPaymentTest::repeatedKeyIsAnsweredOnce() {
    const Json body = client_->paymentBody(order_, Json::array({billPrinter(printer_->port())}),
                                           Json::array(), Json::array(), nullptr);
    const int before = ticketCount();
    QCOMPARE(client_->pay(body, "pay-1").body, std::string("1"));
    // The repeat gets the stored outcome instead of the 409 for a paid order, so a client that
    // lost the first answer still learns that the payment succeeded. The unchanged ticket count
    // shows that nothing ran twice.
    const Answer again = client_->pay(body, "pay-1");
    QCOMPARE(again.status, 200);
    QCOMPARE(again.body, std::string("1"));
    QCOMPARE(ticketCount(), before + 1);
    // Another key for a paid order is refused with its own message and prints nothing.
    const Answer other = client_->pay(body, "pay-2");
    QCOMPARE(other.status, 409);
    QCOMPARE(other.json["message"], Json("Đơn bàn đã được thanh toán"));
    // A payment sent without naming a key is refused as well, so leaving the key out is no way to
    // pay twice.
    QCOMPARE(client_->pay(body).status, 409);
    QCOMPARE(ticketCount(), before + 1);
}

// The payment is recorded before its bill is printed; pressed again under its key it only
// prints, once, and a paid order takes no payment under another key.
void ServerPaymentTest::billNotPrintedIsPrintedAgainUnderItsKey() {
    const Json held = client_->holdCoupons("GIAM50K", order_);
    const Answer applied = client_->apply(order_, kMai, Json::array(), held, 5000);
    const Json vouchers = applied.json["data"]["data"];
    QCOMPARE(vouchers.size(), std::size_t{2});
    const Json described = applied.json["data"]["dataCreateVouchers"];
    // Read now rather than assumed, because earlier cases have already spent some of the 120
    // points.
    const int points = customer(kMai)["point"].get<int>();
    const int before = ticketCount();
    // Nothing answers at this port, so the payment is recorded while its bill cannot be printed.
    const Json down = client_->paymentBody(order_, Json::array({billPrinter(closedPort())}),
                                           vouchers, described, nullptr);
    const Answer failed = client_->pay(down, "pay-down");
    QCOMPARE(failed.status, 200);
    QCOMPARE(failed.body, std::string("0"));
    QVERIFY(tableIsFree(kTable));
    // The 5.000 ₫ applied above are 5 points, and they are gone although the answer was "0".
    QCOMPARE(customer(kMai)["point"].get<int>(), points - 5);
    // The same key with another body is another request.
    Json otherBody = down;
    otherBody["comment"] = rating();
    QCOMPARE(client_->pay(otherBody, "pay-down").status, 422);
    // The refused body has not replaced the first one: the original is still accepted under the
    // key and still reports the missing bill.
    QCOMPARE(client_->pay(down, "pay-down").body, std::string("0"));

    // Pressed again once the printer is back: the same payment at another printer address.
    Json again = down;
    again["infoPrint"] = Json::array({billPrinter(printer_->port())});
    // The first round prints the bill; the second finds it printed and answers "1" without another
    // ticket. The printer address may differ under the same key, whereas the changed rating above
    // gave 422.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Answer paid = client_->pay(again, "pay-down");
        QCOMPARE(paid.status, 200);
        QCOMPARE(paid.body, std::string("1"));
    }
    QCOMPARE(ticketCount(), before + 1);
    QVERIFY(lastTicket().contains(QString::fromUtf8("Mã GIAM50K")));
    // Three more presses under the key have not taken the points again.
    QCOMPARE(customer(kMai)["point"].get<int>(), points - 5);
    const Answer other = client_->pay(again, "pay-other");
    QCOMPARE(other.status, 409);
    QCOMPARE(ticketCount(), before + 1);
}

// Two bill printers, one down: pressed again with the same key, the printer that already
// printed the bill is not given it again.
void ServerPaymentTest::billReachesEachPrinterOnce() {
    // A printer of this case's own starts with no tickets, so its count can be compared with
    // exactly 1 below.
    DemoPrinter second;
    QVERIFY(second.started());
    const int before = ticketCount();
    Json body = client_->paymentBody(
        order_, Json::array({billPrinter(printer_->port()), billPrinter(closedPort())}),
        Json::array(), Json::array(), nullptr);
    const Answer failed = client_->pay(body, "pay-two");
    QCOMPARE(failed.body, std::string("0"));
    // The working printer got its bill even though the whole answer is "0", so the retry must
    // remember success per printer, not per payment.
    QCOMPARE(ticketCount(), before + 1);

    // The first address stays the same and the dead one is replaced, so the retry has a single
    // bill left to deliver.
    body["infoPrint"] = Json::array({billPrinter(printer_->port()), billPrinter(second.port())});
    const Answer paid = client_->pay(body, "pay-two");
    QCOMPARE(paid.body, std::string("1"));
    QCOMPARE(ticketCount(), before + 1);
    QCOMPARE(second.tickets().count("===== END TICKET"), 1);
    QVERIFY(tableIsFree(kTable));
}

// A payment waiting on a bill printer that takes the connection and never reads holds up no
// one else: the menu, a sending and another table's bill are answered while it waits. The
// server here waits for a printer far longer than the test runs; the test ends the hang.
void ServerPaymentTest::hungBillPrinterHoldsUpNothingElse() {
    // A separate server, because the long timeout would slow the other cases. It has tables of its
    // own, so tables 1 and 2 do not clash with the shared one.
    DemoServer server({"--printer-timeout-ms", "60000"});
    QVERIFY(server.started());
    CheckoutClient client(server);
    const std::int64_t paying = client.openOrder(1, {{101, 1}});
    const std::int64_t eating = client.openOrder(2, {{133, 1}});
    QVERIFY(paying > 0 && eating > 0);
    FakePrinter hung(FakePrinter::Ending::hang);
    const Json body = client.paymentBody(paying, Json::array({billPrinter(hung.port())}),
                                         Json::array(), Json::array(), nullptr);
    // The future from std::async blocks in its destructor until the call returns. Locals are
    // destroyed in reverse order, so the guard below, declared later, frees the printer first; the
    // other way round a failed check would leave the test waiting for the server's timeout of 60
    // seconds.
    auto payment = std::async(std::launch::async, [&] { return client.pay(body, "pay-hung"); });
    // Before the payment is waited for, also when a check fails.
    const auto releaseFirst = qScopeGuard([&] { hung.release(); });
    // Without this wait the requests below could be answered before the payment reaches the
    // printer, and the case would prove nothing.
    QVERIFY(hung.connectedWithin(10000));

    QCOMPARE(server.get("/api/v1/make-waiter-restaurant-category", client.token()).status, 200);
    const Answer sent =
        server.post("/api/v1/confirm-orders",
                    {{"order_id", eating}, {"items", R"([{"menuItem_id":101,"quantity":1}])"}},
                    client.token(), "send-while-paying");
    QCOMPARE(sent.status, 200);
    // Two lines, the coffee from the start and the dish just sent, show that the sending was
    // really recorded.
    QCOMPARE(client.billLines(eating).size(), std::size_t{2});
    // Checked after the other answers are in: the payment was still waiting when they came, so
    // they did not queue behind it.
    QVERIFY(payment.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    hung.release();
    // The hang ended without a proper close by the printer, so the bill counts as not printed.
    QCOMPARE(payment.get().body, std::string("0"));
}

void ServerPaymentTest::staleDishDiscountIsRefused_data() {
    // With the total unchanged, comparing totals would not notice the change; the payment has to
    // look at the dishes the discount was granted for.
    QTest::addColumn<Json>("sending");
    // Gỏi cuốn x2 (90.000) carries the policy's 50%; each change keeps the total at 115.000.
    QTest::newRow("dish cancelled, another up to the same total")
        << Json::array({{{"menuItem_id", 101}, {"quantity", -2}},
                        {{"menuItem_id", 117}, {"quantity", 1}}}); // Nghêu hấp sả 90.000
    QTest::newRow("fewer of the dish, another up to the same total")
        << Json::array({{{"menuItem_id", 101}, {"quantity", -1}},
                        {{"menuItem_id", 137}, {"quantity", 1}}}); // Trà đào 45.000
}

// Applies a discount, changes the dishes behind it and pays with the old vouchers. The refusal
// must leave the order open, so that applying again leads to a payment that succeeds.
void ServerPaymentTest::staleDishDiscountIsRefused() {
    QFETCH(Json, sending);
    const Json policy = Json::array({client_->policy(kMai, "CS-VANG-GOICUON", order_)});
    const Answer applied = client_->apply(order_, kMai, policy, Json::array(), 0);
    QCOMPARE(applied.json["data"]["data"].size(), std::size_t{1});
    // The items travel as text holding JSON, hence the dump().
    QCOMPARE(server_
                 ->post("/api/v1/confirm-orders", {{"order_id", order_}, {"items", sending.dump()}},
                        client_->token())
                 .status,
             200);
    const Json printers = Json::array({billPrinter(printer_->port())});
    const int before = ticketCount();
    const Answer refused =
        client_->pay(client_->paymentBody(order_, printers, applied.json["data"]["data"],
                                          applied.json["data"]["dataCreateVouchers"], nullptr),
                     "stale-" + std::to_string(order_));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.json["message"], Json("Ưu đãi đã thay đổi, vui lòng bấm Áp dụng lại"));
    QCOMPARE(ticketCount(), before);
    QVERIFY(!tableIsFree(kTable));

    // Applied again on the bill as it is now, the payment goes through.
    const Answer again = client_->apply(order_, kMai, policy, Json::array(), 0);
    const Answer paid =
        client_->pay(client_->paymentBody(order_, printers, again.json["data"]["data"],
                                          again.json["data"]["dataCreateVouchers"], nullptr));
    QCOMPARE(paid.body, std::string("1"));
    QCOMPARE(ticketCount(), before + 1);
}

void ServerPaymentTest::pointsSpentElsewhereRefuseThePayment() {
    // In a full run the earlier cases leave 120 - 10 - 5 = 105 points, so both orders below ask
    // for 105.000 ₫.
    const int points = customer(kMai)["point"].get<int>();
    const std::int64_t other = client_->openOrder(kTable + 1, {{107, 1}});
    const Answer first = client_->apply(order_, kMai, Json::array(), Json::array(), points * 1000);
    // Applying does not set points aside: both orders may be promised the same ones, and the
    // payment that comes second is refused.
    const Answer second = client_->apply(other, kMai, Json::array(), Json::array(), points * 1000);
    QCOMPARE(second.status, 200);
    const Answer paidOther = client_->pay(client_->paymentBody(
        other, Json::array({billPrinter(printer_->port())}), second.json["data"]["data"],
        second.json["data"]["dataCreateVouchers"], nullptr));
    QCOMPARE(paidOther.body, std::string("1"));
    const int before = ticketCount();
    const Answer refused = client_->pay(client_->paymentBody(
        order_, Json::array({billPrinter(printer_->port())}), first.json["data"]["data"],
        first.json["data"]["dataCreateVouchers"], nullptr));
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.json["message"], Json("Khách hàng không còn đủ điểm tích luỹ"));
    QCOMPARE(ticketCount(), before);
    // The refused order keeps its table, and cleanup() cancels it; the other order is paid and
    // needs no cancelling.
    QVERIFY(!tableIsFree(kTable));
}

// Each row spoils one key of an otherwise valid payment. Absent or malformed values give 400, an
// unknown order 404, and well-formed values that do not match the order or its discounts 409.
void ServerPaymentTest::badPaymentsAreRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Json>("value");
    QTest::addColumn<int>("status");
    const Json missing; // null here stands for "leave the key out"
    QTest::newRow("order missing") << "order_id" << missing << 400;
    QTest::newRow("order as text word") << "order_id" << Json("abc") << 400;
    QTest::newRow("unknown order") << "order_id" << Json(99999) << 404;
    QTest::newRow("printers missing") << "infoPrint" << missing << 400;
    // Type 1 is the bill printer; a list holding just a kitchen printer of type 2 has nowhere to
    // print the bill.
    QTest::newRow("no bill printer")
        << "infoPrint" << Json::array({{{"ip", "127.0.0.1"}, {"port", 9102}, {"type", 2}}}) << 400;
    QTest::newRow("printer port as word")
        << "infoPrint" << Json::array({{{"ip", "127.0.0.1"}, {"port", "x"}, {"type", 1}}}) << 400;
    QTest::newRow("lines missing") << "orderLineItems" << missing << 400;
    QTest::newRow("lines not those of the bill")
        << "orderLineItems" << Json::array({{{"id", 101}, {"count", 1}}}) << 409;
    QTest::newRow("line count as word")
        << "orderLineItems" << Json::array({{{"id", 101}, {"count", "two"}}}) << 400;
    QTest::newRow("vouchers missing") << "vouchers" << missing << 400;
    QTest::newRow("voucher total as text")
        << "vouchers" << Json::array({{{"name", "Mã CAPHE - Cà phê đen"}, {"total", "25000"}}})
        << 400;
    QTest::newRow("voucher not granted")
        << "vouchers" << Json::array({{{"name", "Mã CAPHE - Cà phê đen"}, {"total", 115000}}})
        << 409;
    QTest::newRow("voucher creation missing") << "createVouchers" << missing << 400;
    // An empty list is well formed, but this payment has an applied coupon, so it does not match
    // and gives 409 instead of 400.
    QTest::newRow("voucher creation of nothing") << "createVouchers" << Json::array() << 409;
    QTest::newRow("rating missing") << "comment" << missing << 400;
    QTest::newRow("rating as text") << "comment" << Json("tốt") << 400;
    QTest::newRow("six stars") << "comment" << Json{{"star", 6}} << 400;
    QTest::newRow("ticks not texts") << "comment" << Json{{"comment_checkbox", {1, 2}}} << 400;
    // Plain ASCII letters keep bytes and characters equal, so the row means the same however the
    // length is counted.
    QTest::newRow("opinion too long")
        << "comment" << Json{{"textarea", std::string(2001, 'a')}} << 400;
    QTest::newRow("tick too long")
        << "comment" << Json{{"comment_checkbox", {std::string(101, 'a')}}} << 400;
}

void ServerPaymentTest::badPaymentsAreRefused() {
    QFETCH(QString, key);
    QFETCH(Json, value);
    QFETCH(int, status);
    // A real coupon is applied first, so the voucher rows are tested against a bill that has a
    // discount.
    const Answer applied =
        client_->apply(order_, "", Json::array(), client_->holdCoupons("CAPHE", order_), 0);
    QCOMPARE(applied.json["data"]["data"].size(), std::size_t{1});
    Json body = client_->paymentBody(order_, Json::array({billPrinter(printer_->port())}),
                                     applied.json["data"]["data"],
                                     applied.json["data"]["dataCreateVouchers"], rating());
    // A null value removes the key; the table therefore cannot describe a key that is present but
    // null.
    if (value.is_null()) {
        body.erase(key.toStdString());
    } else {
        body[key.toStdString()] = value;
    }
    const int before = ticketCount();
    // The order number makes the key differ from row to row, so no row is answered from an earlier
    // one.
    const Answer a = client_->pay(body, "bad-" + std::to_string(order_));
    QCOMPARE(a.status, status);
    QVERIFY(a.json["message"].is_string());
    QCOMPARE(ticketCount(), before);
    // A refusal changes nothing: the table stays taken and the bill keeps its two lines.
    QVERIFY(!tableIsFree(kTable));
    QCOMPARE(client_->billLines(order_).size(), std::size_t{2});
    // The next row holds the same coupon for a new order and needs it free.
    client_->release("CP-CAPHE", order_);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerPaymentTest)

} // namespace tst_server_payment

#include "tst_server_payment.moc"
