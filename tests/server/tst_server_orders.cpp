/*
 * Drives a DemoServer through the life of table orders: opening, moving, sending dishes,
 * cancelling and replaying requests. init gives each test, and each data row, a new server with no
 * open orders, so tests can count orders and lines exactly. Changes go through dineIn and confirm,
 * or through a raw post or send where the body must have a special form. Their effect is then read
 * back with tablesAnswer and billLines, so that a refused request is also shown to have changed
 * nothing.
 */
#include "demo_process.h"
#include "test_registry.h"

#include <QtTest>

#include <set>

namespace tst_server_orders {

// Table orders, sending and cancelling dishes, the bill and replayed requests.
class ServerOrdersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createdOrderTakesItsTables();
    void orderMovesToOtherTables();
    void cancelledOrderFreesItsTables();
    void orderRequestsAreValidated_data();
    void orderRequestsAreValidated();
    void idsAndTotalsAreValidated_data();
    void idsAndTotalsAreValidated();
    void ordersAreListedPerOrderType();
    void sendingAddsToTheBill();
    void timesOrderCountsSendings();
    void cancellingTakesFromTheBill();
    void dishRequestsAreValidated_data();
    void dishRequestsAreValidated();
    void repeatedIdempotencyKeyChangesNothing();
    void idempotencyKeysSurviveRestart();
    void keyReusedForAnotherRequestIsRefused_data();
    void keyReusedForAnotherRequestIsRefused();

private:
    Answer dineIn(std::int64_t orderId, const std::string& tables, const std::string& key = {});
    std::int64_t createOrder(const std::string& tables);
    Answer confirm(std::int64_t orderId, const Json& items, const std::string& key = {});
    Json tablesAnswer();
    Json billLines(std::int64_t orderId);

    // Replaced before every test. The new server is built before the assignment destroys the
    // previous one, so two exist for a moment.
    std::unique_ptr<DemoServer> server_;
    std::string token_;
};

namespace {

// Builds one line for confirm. A positive quantity sends dishes and a negative one cancels them;
// the price travels as text, the discounted price as null.
Json item(std::int64_t dishId, std::int64_t quantity, const char* price = "45000") {
    return {{"instructions", ""},           {"restaurant_id", 0},
            {"menu_item_variation_id", ""}, {"menuItem_id", dishId},
            {"unit_price", price},          {"quantity", quantity},
            {"discounted_price", nullptr},  {"options", Json::array()}};
}

// Reduces a table list to its ids, so comparisons don't depend on the order in which the server
// lists tables.
std::set<std::int64_t> ids(const Json& tables) {
    std::set<std::int64_t> out;
    for (const auto& t : tables) {
        out.insert(t["id"].get<std::int64_t>());
    }
    return out;
}

// The result points into data, so the caller must keep that Json in a variable; a pointer into a
// temporary answer would dangle. Null means the order is not listed.
const Json* findOrder(const Json& data, std::int64_t id) {
    for (const auto& o : data["user_using"]) {
        if (o["id"] == id) {
            return &o;
        }
    }
    return nullptr;
}

} // namespace

// QtTest calls this before each test function and each data row, and doesn't run the test when a
// check here fails.
void ServerOrdersTest::init() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
    token_ = server_->login();
    QVERIFY(!token_.empty());
}

// One route does three things, depending on its arguments: order id 0 opens an order, a known id
// moves that order to the listed tables, and a known id with "[]" cancels it. The tables are a
// JSON list written as text, such as "[3, 7]".
Answer ServerOrdersTest::dineIn(std::int64_t orderId, const std::string& tables,
                                const std::string& key) {
    return server_->post("/api/v1/make-dine-in-orders",
                         {{"lat", "0"},
                          {"long", "0"},
                          {"order_id", orderId},
                          {"payment_type", 25},
                          {"restaurant_id", 1},
                          {"table_id", tables},
                          {"total", 0},
                          {"waiter_id", 1},
                          {"waiter_id_transfer", nullptr}},
                         token_, key);
}

// Gives 0 on failure, which no opened order has as its id, so callers test for id > 0. QVERIFY
// can't be used here, since it leaves with a return that carries no value.
std::int64_t ServerOrdersTest::createOrder(const std::string& tables) {
    const Answer a = dineIn(0, tables);
    if (a.status != 200 || !a.json["order_id"].is_number_integer()) {
        return 0;
    }
    return a.json["order_id"].get<std::int64_t>();
}

// The items go out as JSON text inside the JSON body, not as a nested array. The total sent is 0
// whatever the items cost, and the server accepts such sendings.
Answer ServerOrdersTest::confirm(std::int64_t orderId, const Json& items, const std::string& key) {
    double total = 0;
    return server_->post(
        "/api/v1/confirm-orders",
        {{"order_id", orderId}, {"total", total}, {"restaurant_id", 1}, {"items", items.dump()}},
        token_, key);
}

Json ServerOrdersTest::tablesAnswer() {
    const Answer a = server_->get("/api/v2/list-table-using", token_);
    return a.status == 200 ? a.json["data"] : Json();
}

// Gives null when the status is not 200 or data doesn't hold exactly this one order, but an empty
// array for an open order without dishes. Both have size 0, so tests that care compare with
// Json::array(), which null doesn't equal.
Json ServerOrdersTest::billLines(std::int64_t orderId) {
    const Answer a =
        server_->get("/api/v1/orders-for-table?order_id=" + std::to_string(orderId), token_);
    if (a.status != 200 || a.json["data"].size() != 1 || a.json["data"][0]["id"] != orderId) {
        return Json();
    }
    return a.json["data"][0]["order_item"];
}

void ServerOrdersTest::createdOrderTakesItsTables() {
    const Json before = tablesAnswer();
    QCOMPARE(before["using"].size(), std::size_t{0});
    QVERIFY(before["not_use"].size() >= 10);
    QCOMPARE(before["ip_order"], Json());
    const auto free = ids(before["not_use"]);
    // Makes sure the two tables start out free, so that finding them in use later is the work of
    // the new order.
    QVERIFY(free.count(3) && free.count(7));

    const std::int64_t id = createOrder("[3, 7]");
    QVERIFY(id > 0);
    const Json after = tablesAnswer();
    QCOMPARE(ids(after["using"]), (std::set<std::int64_t>{3, 7}));
    QVERIFY(!ids(after["not_use"]).count(3));
    const Json* order = findOrder(after, id);
    QVERIFY(order);
    // The order is named after its tables, joined by commas in the order the using list has them:
    // tables X and Y give "X,Y". Building this from the answer keeps real table names out of the
    // test.
    std::string expectedName;
    for (const auto& t : after["using"]) {
        expectedName += (expectedName.empty() ? "" : ",") + t["name"].get<std::string>();
    }
    QCOMPARE((*order)["name"].get<std::string>(), expectedName);
    QVERIFY(!(*order)["misc"].get<std::string>().empty());
    QVERIFY(after["waiters"].size() >= 2);
}

void ServerOrdersTest::orderMovesToOtherTables() {
    const std::int64_t id = createOrder("[1]");
    QVERIFY(id > 0);
    // The order already holds table 1 and may keep it: its own table must not count as taken,
    // which would answer 409.
    const Answer a = dineIn(id, "[1, 2]");
    QCOMPARE(a.status, 200);
    QCOMPARE(ids(tablesAnswer()["using"]), (std::set<std::int64_t>{1, 2}));
    // The list replaces the tables held, it doesn't add to them: 1 and 2 become free and only 5 is
    // taken.
    QCOMPARE(dineIn(id, "[5]").status, 200);
    const Json data = tablesAnswer();
    QCOMPARE(ids(data["using"]), (std::set<std::int64_t>{5}));
    QVERIFY(ids(data["not_use"]).count(1));
    // Still a single order, so both requests changed the existing one instead of opening others.
    QCOMPARE(data["user_using"].size(), std::size_t{1});
}

void ServerOrdersTest::cancelledOrderFreesItsTables() {
    const std::int64_t id = createOrder("[4, 6]");
    // Puts a dish on the bill first, so the cancellation is tested on an order that has something
    // to lose.
    QVERIFY(confirm(id, Json::array({item(101, 1)})).status == 200);
    QCOMPARE(dineIn(id, "[]").status, 200);
    const Json data = tablesAnswer();
    QCOMPARE(data["using"].size(), std::size_t{0});
    QVERIFY(!findOrder(data, id));
    // Its bill has nothing left on it, as a paid order's.
    const Answer bill =
        server_->get("/api/v1/orders-for-table?order_id=" + std::to_string(id), token_);
    QCOMPARE(bill.status, 200);
    QVERIFY(!bill.json.contains("data"));
    // A cancelled order takes no more dishes, and its tables can be taken again.
    QCOMPARE(confirm(id, Json::array({item(101, 1)})).status, 404);
    QVERIFY(createOrder("[4]") > 0);
}

void ServerOrdersTest::orderRequestsAreValidated_data() {
    QTest::addColumn<QString>("tables");
    QTest::addColumn<int>("status");
    QTest::newRow("no table") << "[]" << 400;
    QTest::newRow("unknown table") << "[999]" << 400;
    QTest::newRow("table taken") << "[8]" << 409;
    // Table 9 is free, but one taken table refuses the whole request.
    QTest::newRow("one of them taken") << "[9, 8]" << 409;
    QTest::newRow("not a list") << "8" << 400;
}

void ServerOrdersTest::orderRequestsAreValidated() {
    QFETCH(QString, tables);
    QFETCH(int, status);
    // Takes table 8, on which the two 409 rows depend.
    QVERIFY(createOrder("[8]") > 0);
    const std::size_t orders = tablesAnswer()["user_using"].size();
    QCOMPARE(dineIn(0, tables.toStdString()).status, status);
    QCOMPARE(tablesAnswer()["user_using"].size(), orders);
    // Table 10 is free here, so the 404 can only come from the unknown order id.
    QCOMPARE(dineIn(987654, "[10]").status, 404);
}

void ServerOrdersTest::idsAndTotalsAreValidated_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // ORDER stands for the id of an open order.
    QTest::newRow("order id read as -1 when signed")
        << "confirm-orders"
        << R"({"order_id":18446744073709551615,"items":[{"menuItem_id":101,"quantity":1}]})" << 400;
    QTest::newRow("negative total")
        << "confirm-orders"
        << R"({"order_id":ORDER,"total":-5,"items":[{"menuItem_id":101,"quantity":1}]})" << 400;
    QTest::newRow("total beyond any bill")
        << "confirm-orders"
        << R"({"order_id":ORDER,"total":1e300,"items":[{"menuItem_id":101,"quantity":1}]})" << 400;
    // The accepted row shows that the others fail for their numbers, not for their form. Its items
    // are a nested array, while confirm sends them as text, so the route has to take both.
    QTest::newRow("a sane sending")
        << "confirm-orders"
        << R"({"order_id":ORDER,"total":45000,"items":[{"menuItem_id":101,"quantity":1,)"
           R"("unit_price":"45000.00","discounted_price":null}]})"
        << 200;
    QTest::newRow("table id read as -1 when signed")
        << "make-dine-in-orders"
        << R"({"order_id":0,"table_id":"[18446744073709551615]"})" << 400;
    // This is 2^32 + 1, which cut down to 32 bits would be table 1. The test's own order holds
    // that table, so a cut id would be answered with 409 instead of 400.
    QTest::newRow("table id beyond 32 bits")
        << "make-dine-in-orders"
        << R"({"order_id":0,"table_id":"[4294967297]"})" << 400;
    QTest::newRow("negative order id") << "make-dine-in-orders"
                                       << R"({"order_id":-1,"table_id":"[2]"})" << 400;
}

void ServerOrdersTest::idsAndTotalsAreValidated() {
    QFETCH(QString, route);
    QFETCH(QString, body);
    QFETCH(int, status);
    const std::int64_t id = createOrder("[1]");
    // The replacement is case-sensitive, so it fills in ORDER and leaves the key order_id alone.
    const std::string text = body.replace("ORDER", QString::number(id)).toStdString();
    // Sent as raw text so that each number reaches the server exactly as the row spells it.
    const Answer a = server_->send("POST", "/api/v1/" + route.toStdString(), text, token_);
    QCOMPARE(a.status, status);
    // Only the accepted row leaves a line on the bill, and the check after it shows that no
    // refused row opened a second order.
    QCOMPARE(billLines(id).size(), std::size_t(status == 200 ? 1 : 0));
    QCOMPARE(tablesAnswer()["user_using"].size(), std::size_t{1});
}

void ServerOrdersTest::ordersAreListedPerOrderType() {
    const std::int64_t atRestaurant = createOrder("[2]");
    // An order belongs to the type set when it is opened, and the listing shows the orders of the
    // type set at that moment. The first order was opened before any type was set and turns up
    // under "2" below.
    server_->setOrderType("1");
    const std::int64_t online = createOrder("[3]");
    Json data = tablesAnswer();
    QVERIFY(findOrder(data, online));
    QVERIFY(!findOrder(data, atRestaurant));
    // Tables of every order stay taken, whatever the type.
    QCOMPARE(ids(data["using"]), (std::set<std::int64_t>{2, 3}));
    server_->setOrderType("2");
    data = tablesAnswer();
    QVERIFY(findOrder(data, atRestaurant));
    QVERIFY(!findOrder(data, online));
    // With an empty type the listing is not narrowed, so both orders appear.
    server_->setOrderType("");
    QCOMPARE(tablesAnswer()["user_using"].size(), std::size_t{2});
}

void ServerOrdersTest::sendingAddsToTheBill() {
    const std::int64_t id = createOrder("[1]");
    // An open order without dishes has to answer an empty list; null, as after a failed request,
    // would not be equal.
    QCOMPARE(billLines(id), Json::array());
    QCOMPARE(confirm(id, Json::array({item(101, 2), item(133, 1, "25000")})).status, 200);
    QCOMPARE(confirm(id, Json::array({item(101, 1)})).status, 200);
    const Json lines = billLines(id);
    // Sendings of one dish share a line: 2 and then 1 of dish 101 give quantity 3, and dish 133
    // makes the second line.
    QCOMPARE(lines.size(), std::size_t{2});
    const Json& first = lines[0];
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) {
        keys.push_back(it.key());
    }
    // Keys are compared in the order they are iterated, so a field that moved fails as well as one
    // that is missing or new.
    QCOMPARE(keys, (std::vector<std::string>{"id", "quantity", "unit_price", "name", "unit", "tax",
                                             "total_ordered", "quantity_cancel", "printer_type"}));
    QCOMPARE(first["id"].get<int>(), 101);
    QCOMPARE(first["quantity"].get<int>(), 3);
    QVERIFY(first["unit_price"].is_string());
    // A JSON number counts as float only when written with a fraction or exponent, so a whole
    // amount must arrive as 0.0 and not as 0.
    QVERIFY(first["tax"].is_number_float());
    QVERIFY(first["total_ordered"].is_number_float());
    // The line total covers all sendings of the dish: at a unit price of 45000, three of them make
    // 135000.
    QCOMPARE(first["total_ordered"].get<double>(),
             3 * std::stod(first["unit_price"].get<std::string>()));
    QCOMPARE(first["quantity_cancel"].get<int>(), 0);
    QCOMPARE(lines[1]["id"].get<int>(), 133);
    QCOMPARE(lines[1]["printer_type"].get<int>(), 4);
    QCOMPARE(first["printer_type"].get<int>(), 2);
    // Lines of another order stay apart.
    QCOMPARE(billLines(createOrder("[2]")), Json::array());
}

// The count is kept per order: three sendings to the first answer 1, 2 and 3, and the second order
// still starts at 1.
void ServerOrdersTest::timesOrderCountsSendings() {
    const std::int64_t a = createOrder("[1]");
    const std::int64_t b = createOrder("[2]");
    for (int sending = 1; sending <= 3; ++sending) {
        const Answer answer = confirm(a, Json::array({item(101, 1)}));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json["times_order"].get<int>(), sending);
    }
    QCOMPARE(confirm(b, Json::array({item(101, 1)})).json["times_order"].get<int>(), 1);
    // A cancellation is no sending: it answers the number of the latest one.
    QCOMPARE(confirm(a, Json::array({item(101, -1)})).json["times_order"].get<int>(), 3);
    // The next sending gets 4, so the cancellation in between used up no number.
    QCOMPARE(confirm(a, Json::array({item(102, 1)})).json["times_order"].get<int>(), 4);
}

void ServerOrdersTest::cancellingTakesFromTheBill() {
    const std::int64_t id = createOrder("[1]");
    QCOMPARE(confirm(id, Json::array({item(101, 3), item(102, 1)})).status, 200);
    // Built by hand because item always adds instructions and options and a null discounted price.
    // A line without those fields and with a discounted price of 0 has to be accepted too.
    const Answer a = server_->post("/api/v1/confirm-orders",
                                   {{"order_id", id},
                                    {"total", 0.0},
                                    {"restaurant_id", 1},
                                    {"items", Json::array({{{"menuItem_id", 101},
                                                            {"unit_price", "45000"},
                                                            {"quantity", -2},
                                                            {"discounted_price", 0}}})
                                                  .dump()}},
                                   token_);
    QCOMPARE(a.status, 200);
    // Takes the only dish 102 away. A line that falls to 0 leaves the bill, while dish 101 stays
    // with 3 - 2 = 1.
    QCOMPARE(confirm(id, Json::array({item(102, -1)})).status, 200);
    const Json lines = billLines(id);
    QCOMPARE(lines.size(), std::size_t{1});
    QCOMPARE(lines[0]["id"].get<int>(), 101);
    QCOMPARE(lines[0]["quantity"].get<int>(), 1);
}

// Each row is sent to an order that already has two of dish 101 and nothing else, which is what
// makes -3 too many and any cancellation of dish 102 wrong.
void ServerOrdersTest::dishRequestsAreValidated_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown dish") << R"([{"menuItem_id":99999,"quantity":1}])" << 400;
    QTest::newRow("zero quantity") << R"([{"menuItem_id":101,"quantity":0}])" << 400;
    QTest::newRow("cancel more than ordered") << R"([{"menuItem_id":101,"quantity":-3}])" << 400;
    QTest::newRow("cancel a dish not ordered") << R"([{"menuItem_id":102,"quantity":-1}])" << 400;
    QTest::newRow("no items") << "[]" << 400;
    QTest::newRow("items not JSON") << "[{" << 400;
    // The first line alone would be accepted; the request must be refused as a whole and not
    // applied up to the bad line.
    QTest::newRow("good line, then a bad one")
        << R"([{"menuItem_id":101,"quantity":1},{"menuItem_id":99999,"quantity":1}])" << 400;
    // Numbers that wrap or overflow once taken as 64-bit integers or summed.
    QTest::newRow("quantity read as -1 when signed")
        << R"([{"menuItem_id":101,"quantity":18446744073709551615}])" << 400;
    // This is 2^63, one more than a signed 64-bit integer can hold.
    QTest::newRow("quantity beyond 64 bits")
        << R"([{"menuItem_id":101,"quantity":9223372036854775808}])" << 400;
    // Fits a signed 64-bit integer, but adding it to the 2 already ordered would overflow.
    QTest::newRow("quantity of the largest integer")
        << R"([{"menuItem_id":101,"quantity":9223372036854775807}])" << 400;
    // Its positive counterpart doesn't fit in 64 bits, so merely negating it to compare with the
    // ordered quantity would overflow.
    QTest::newRow("cancel of the smallest integer")
        << R"([{"menuItem_id":101,"quantity":-9223372036854775808}])" << 400;
    QTest::newRow("quantity above the limit") << R"([{"menuItem_id":101,"quantity":10000}])" << 400;
    QTest::newRow("quantity as text beyond 64 bits")
        << R"([{"menuItem_id":101,"quantity":"18446744073709551615"}])" << 400;
    QTest::newRow("dish id read as -1 when signed")
        << R"([{"menuItem_id":18446744073709551615,"quantity":1}])" << 400;
    QTest::newRow("negative price")
        << R"([{"menuItem_id":101,"quantity":1,"unit_price":"-45000"}])" << 400;
    // Larger than a double can hold, whose range ends near 1.8e308. The 1e13 in the next row does
    // fit and must be refused for its size.
    QTest::newRow("price out of range")
        << R"([{"menuItem_id":101,"quantity":1,"unit_price":1e400}])" << 400;
    QTest::newRow("price beyond any bill")
        << R"([{"menuItem_id":101,"quantity":1,"unit_price":"1e13"}])" << 400;
    QTest::newRow("price not a number")
        << R"([{"menuItem_id":101,"quantity":1,"unit_price":"free"}])" << 400;
    QTest::newRow("negative discounted price")
        << R"([{"menuItem_id":101,"quantity":1,"discounted_price":-1}])" << 400;
}

void ServerOrdersTest::dishRequestsAreValidated() {
    QFETCH(QString, items);
    QFETCH(int, status);
    const std::int64_t id = createOrder("[1]");
    QCOMPARE(confirm(id, Json::array({item(101, 2)})).status, 200);
    // The row's text goes out unchanged, which confirm couldn't do: it takes a Json value and
    // would always write well-formed items.
    const Answer a = server_->post(
        "/api/v1/confirm-orders",
        {{"order_id", id}, {"total", 0.0}, {"restaurant_id", 1}, {"items", items.toStdString()}},
        token_);
    QCOMPARE(a.status, status);
    // A refused request changes nothing, also not its good lines.
    const Json lines = billLines(id);
    QCOMPARE(lines.size(), std::size_t{1});
    QCOMPARE(lines[0]["quantity"].get<int>(), 2);
    // The next good sending is number 2, so the refused one wasn't counted either.
    QCOMPARE(confirm(id, Json::array({item(101, 1)})).json["times_order"].get<int>(), 2);
}

void ServerOrdersTest::repeatedIdempotencyKeyChangesNothing() {
    const std::int64_t id = createOrder("[1]");
    const Answer first = confirm(id, Json::array({item(101, 2)}), "send-1");
    const Answer again = confirm(id, Json::array({item(101, 2)}), "send-1");
    QCOMPARE(first.status, 200);
    QCOMPARE(again.status, 200);
    // The replay has to repeat the first answer to the letter, times_order included.
    QCOMPARE(again.body, first.body);
    QCOMPARE(billLines(id)[0]["quantity"].get<int>(), 2);
    const Answer other = confirm(id, Json::array({item(101, 2)}), "send-2");
    QCOMPARE(other.json["times_order"].get<int>(), 2);
    // The same content under a new key is a new sending, so 2 + 2 = 4 dishes; without the key in
    // between it would have been 6.
    QCOMPARE(billLines(id)[0]["quantity"].get<int>(), 4);

    // A replayed create makes no second order.
    const Answer created = dineIn(0, "[9]", "create-1");
    // Table 9 is taken by now, so running the request again would answer 409. A 200 with the same
    // order id shows that the stored answer was given.
    const Answer replayed = dineIn(0, "[9]", "create-1");
    QCOMPARE(replayed.status, 200);
    QCOMPARE(replayed.json["order_id"], created.json["order_id"]);
    // One order is on table 1 and one on table 9.
    QCOMPARE(tablesAnswer()["user_using"].size(), std::size_t{2});
    // The same key on another route is refused rather than answered with a foreign answer.
    QCOMPARE(confirm(id, Json::array({item(101, 1)}), "create-1").status, 422);
}

// The key is used once on each side of a restart. A server that kept its keys only in memory would
// apply the second request and show quantity 2.
void ServerOrdersTest::idempotencyKeysSurviveRestart() {
    const std::int64_t id = createOrder("[1]");
    QCOMPARE(confirm(id, Json::array({item(101, 1)}), "k").status, 200);
    QVERIFY(server_->restart());
    QCOMPARE(confirm(id, Json::array({item(101, 1)}), "k").status, 200);
    QCOMPARE(billLines(id)[0]["quantity"].get<int>(), 1);
}

void ServerOrdersTest::keyReusedForAnotherRequestIsRefused_data() {
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<int>("status");
    // FIRST and SECOND stand for two open orders; the first request sends FIRST one dish 101.
    QTest::newRow("same request, spaced and ordered otherwise")
        << R"({ "items": "[{\"menuItem_id\":101,\"quantity\":1}]",  "order_id": FIRST })" << 200;
    QTest::newRow("another order")
        << R"({"order_id":SECOND,"items":"[{\"menuItem_id\":101,\"quantity\":1}]"})" << 422;
    QTest::newRow("another dish")
        << R"({"order_id":FIRST,"items":"[{\"menuItem_id\":102,\"quantity\":1}]"})" << 422;
    QTest::newRow("another quantity")
        << R"({"order_id":FIRST,"items":"[{\"menuItem_id\":101,\"quantity\":2}]"})" << 422;
    // One dish 101 is on the bill, so this cancellation would be valid under a new key; the 422
    // comes from the key alone.
    QTest::newRow("a cancellation")
        << R"({"order_id":FIRST,"items":"[{\"menuItem_id\":101,\"quantity\":-1}]"})" << 422;
}

void ServerOrdersTest::keyReusedForAnotherRequestIsRefused() {
    QFETCH(QString, repeated);
    QFETCH(int, status);
    const std::int64_t first = createOrder("[1]");
    const std::int64_t second = createOrder("[2]");
    const Answer original =
        server_->send("POST", "/api/v1/confirm-orders",
                      R"({"order_id":)" + std::to_string(first) +
                          R"(,"items":"[{\"menuItem_id\":101,\"quantity\":1}]"})",
                      token_, "key-1");
    QCOMPARE(original.status, 200);
    // Keys and what they were used for stay in the server's database.
    QVERIFY(server_->restart());
    // Logs in again after the restart, so the repeat may arrive with another token than the
    // original request.
    token_ = server_->login();
    // Neither placeholder is part of the other, so the two replacements can't disturb each other.
    const std::string body = repeated.replace("SECOND", QString::number(second))
                                 .replace("FIRST", QString::number(first))
                                 .toStdString();
    const Answer again = server_->send("POST", "/api/v1/confirm-orders", body, token_, "key-1");
    QCOMPARE(again.status, status);
    if (status == 200) {
        QCOMPARE(again.body, original.body);
    }
    // Applied once, whatever the repeat was.
    const Json lines = billLines(first);
    QCOMPARE(lines.size(), std::size_t{1});
    QCOMPARE(lines[0]["quantity"].get<int>(), 1);
    // The second order must still be open and empty, also in the row that names it under the used
    // key.
    QCOMPARE(billLines(second), Json::array());
}

ZADIRAV_TEST_GUILESS_MAIN(ServerOrdersTest)

} // namespace tst_server_orders

#include "tst_server_orders.moc"
