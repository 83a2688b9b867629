#include "checkout_client.h"
#include "test_registry.h"

#include <QtTest>

namespace tst_server_discounts {

// The discounts granted for policies, coupons and points: the money arithmetic and the
// refusals of bad requests.
class ServerDiscountsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void discountsAreGranted_data();
    void discountsAreGranted();
    void applicationIsDescribedForThePayment();
    void badRequestsAreRefused_data();
    void badRequestsAreRefused();

private:
    Json couponsFor(const QStringList& codes, std::int64_t orderId);
    // Ends an order so that its table and coupons are free for the next case.
    void cancel(std::int64_t orderId);

    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<CheckoutClient> client_;
};

namespace {

using Dishes = std::vector<std::pair<int, int>>;

const char* const kMai = "0912345678";  // 120 points worth 1.000 ₫ each, gold level
const char* const kHung = "0987654321"; // no points, no level
const char* const kNam = "0909000111";  // 15 points, no exchange value
// Gỏi cuốn x2 (90.000), Chả giò x1 (55.000), Bò lúc lắc x1 (165.000), Cà phê đen x1 (25.000).
const Dishes kBill = {{101, 2}, {102, 1}, {107, 1}, {133, 1}};

Json vouchers(std::initializer_list<std::pair<const char*, double>> list) {
    Json out = Json::array();
    for (const auto& [name, total] : list) {
        out.push_back({{"name", name}, {"total", total}});
    }
    return out;
}

} // namespace

} // namespace tst_server_discounts
Q_DECLARE_METATYPE(tst_server_discounts::Dishes)
namespace tst_server_discounts {

void ServerDiscountsTest::initTestCase() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
    client_ = std::make_unique<CheckoutClient>(*server_);
    QVERIFY(client_->loggedIn());
}

Json ServerDiscountsTest::couponsFor(const QStringList& codes, std::int64_t orderId) {
    Json held = Json::array();
    for (const QString& code : codes) {
        for (const auto& coupon : client_->holdCoupons(code.toStdString(), orderId)) {
            held.push_back(coupon);
        }
    }
    return held;
}

void ServerDiscountsTest::cancel(std::int64_t orderId) {
    QCOMPARE(client_->cancelOrder(orderId).status, 200);
}

void ServerDiscountsTest::discountsAreGranted_data() {
    QTest::addColumn<Dishes>("bill");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("policy");
    QTest::addColumn<QStringList>("coupons");
    QTest::addColumn<qint64>("pointMoney");
    QTest::addColumn<Json>("expected");
    QTest::newRow("whole-bill percentage on the bill total")
        << kBill << kMai << "CS-THANHVIEN" << QStringList{} << qint64{0}
        << vouchers({{"Thành viên giảm 10% hoá đơn - Tổng bill", 33500}});
    QTest::newRow("dish amount") << kBill << kMai << "CS-VANG-BO" << QStringList{} << qint64{0}
                                 << vouchers({{"Hạng Vàng: giảm 20.000 ₫ Bò lúc lắc - Bò lúc lắc",
                                               20000}});
    QTest::newRow("dish percentage on that dish's line total")
        << kBill << kMai << "CS-VANG-GOICUON" << QStringList{} << qint64{0}
        << vouchers({{"Hạng Vàng: Gỏi cuốn giảm 50% - Gỏi cuốn tôm thịt", 45000}});
    QTest::newRow("coupon entries only for dishes on the bill")
        << kBill << ""
        << "" << QStringList{"CAPHE"} << qint64{0} << vouchers({{"Mã CAPHE - Cà phê đen", 25000}});
    QTest::newRow("two coupons of one code")
        << kBill << ""
        << "" << QStringList{"KHAITRUONG"} << qint64{0}
        << vouchers({{"Mã KHAITRUONG - Tổng bill", 16750}, {"Mã KHAITRUONG - Chả giò rế", 15000}});
    QTest::newRow("points with an exchange value")
        << kBill << kMai << "" << QStringList{} << qint64{10000}
        << vouchers({{"Dùng 10 điểm tích luỹ", 10000}});
    QTest::newRow("points at most what the customer has")
        << kBill << kMai << "" << QStringList{} << qint64{500000}
        << vouchers({{"Dùng 120 điểm tích luỹ", 120000}});
    QTest::newRow("points without exchange value are worth 1 each")
        << kBill << kNam << "" << QStringList{} << qint64{10}
        << vouchers({{"Dùng 10 điểm tích luỹ", 10}});
    QTest::newRow("policy, coupons, then points")
        << kBill << kMai << "CS-VANG-GOICUON" << QStringList{"GIAM10", "CAPHE"} << qint64{10000}
        << vouchers({{"Hạng Vàng: Gỏi cuốn giảm 50% - Gỏi cuốn tôm thịt", 45000},
                     {"Mã GIAM10 - Tổng bill", 33500},
                     {"Mã CAPHE - Cà phê đen", 25000},
                     {"Dùng 10 điểm tích luỹ", 10000}});
    QTest::newRow("dish amount no more than its line")
        << Dishes{{140, 1}, {101, 1}} << ""
        << "" << QStringList{"TRADA"} << qint64{0} << vouchers({{"Mã TRADA - Trà đá", 5000}});
    QTest::newRow("dish amount is per line, not per portion")
        << Dishes{{140, 3}} << ""
        << "" << QStringList{"TRADA"} << qint64{0} << vouchers({{"Mã TRADA - Trà đá", 10000}});
    QTest::newRow("nothing left of the bill grants nothing")
        << Dishes{{133, 1}} << ""
        << "" << QStringList{"CAPHE", "GIAM50K"} << qint64{0}
        << vouchers({{"Mã CAPHE - Cà phê đen", 25000}});
    QTest::newRow("whole-bill amount takes what is left")
        << Dishes{{101, 1}} << kMai << "CS-THANHVIEN" << QStringList{"GIAM50K"} << qint64{10000}
        << vouchers({{"Thành viên giảm 10% hoá đơn - Tổng bill", 4500},
                     {"Mã GIAM50K - Tổng bill", 40500}});
    QTest::newRow("points pay the rest and spend only the points needed")
        << Dishes{{101, 1}} << kMai << "" << QStringList{"GIAM10"} << qint64{120000}
        << vouchers({{"Mã GIAM10 - Tổng bill", 4500}, {"Dùng 41 điểm tích luỹ", 40500}});
    QTest::newRow("customer without choices")
        << kBill << kHung << "" << QStringList{} << qint64{0} << Json::array();
}

void ServerDiscountsTest::discountsAreGranted() {
    QFETCH(Dishes, bill);
    QFETCH(QString, phone);
    QFETCH(QString, policy);
    QFETCH(QStringList, coupons);
    QFETCH(qint64, pointMoney);
    QFETCH(Json, expected);
    const std::int64_t order = client_->openOrder(1, bill);
    QVERIFY(order > 0);
    const Json policies =
        policy.isEmpty()
            ? Json::array()
            : Json::array({client_->policy(phone.toStdString(), policy.toStdString(), order)});
    const Json held = couponsFor(coupons, order);
    const Answer a = client_->apply(order, phone.toStdString(), policies, held, pointMoney);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json["data"]["status"], Json(200));
    QCOMPARE(a.json["data"]["data"], expected);
    cancel(order);
}

void ServerDiscountsTest::applicationIsDescribedForThePayment() {
    const std::int64_t order = client_->openOrder(1, kBill);
    const Answer a =
        client_->apply(order, kMai, Json::array(), couponsFor({"GIAM10"}, order), 5000);
    QCOMPARE(a.status, 200);
    const Json& described = a.json["data"]["dataCreateVouchers"];
    QCOMPARE(described.size(), std::size_t{2});
    QCOMPARE(described[0]["source"], Json("coupon"));
    QCOMPARE(described[0]["id"], Json("CP-GIAM10"));
    QCOMPARE(described[1]["source"], Json("point"));
    QCOMPARE(described[1]["point"], Json(5));
    QVERIFY(described[0]["application_id"].is_number_integer());
    QCOMPARE(described[1]["application_id"], described[0]["application_id"]);
    // Applying again makes a new application.
    const Answer again =
        client_->apply(order, kMai, Json::array(), couponsFor({"GIAM10"}, order), 5000);
    QCOMPARE(again.json["data"]["data"], a.json["data"]["data"]);
    QVERIFY(again.json["data"]["dataCreateVouchers"][0]["application_id"] !=
            described[0]["application_id"]);
    QCOMPARE(client_->apply(order, "", Json::array(), Json::array(), 0)
                 .json["data"]["dataCreateVouchers"],
             Json::array());
    cancel(order);
}

void ServerDiscountsTest::badRequestsAreRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<Json>("value");
    QTest::addColumn<int>("status");
    const Json missing; // null here stands for "leave the key out"
    QTest::newRow("coupons not a JSON text") << "list_coupon" << Json("[{") << 400;
    QTest::newRow("coupons nested, not a text") << "list_coupon" << Json::array() << 400;
    QTest::newRow("coupon without id") << "list_coupon" << Json("[{}]") << 400;
    QTest::newRow("coupons missing") << "list_coupon" << missing << 400;
    QTest::newRow("policies an object") << "list_customer_policy" << Json("{}") << 400;
    QTest::newRow("two policies") << "list_customer_policy"
                                  << Json(R"([{"id":"CS-THANHVIEN"},{"id":"CS-VANG-BO"}])") << 400;
    QTest::newRow("bill lines an object") << "list_food" << Json("{}") << 400;
    QTest::newRow("bill line id as text") << "list_food" << Json(R"([{"id":"x"}])") << 400;
    QTest::newRow("points not JSON") << "point_use" << Json("abc") << 400;
    QTest::newRow("points without entries") << "point_use" << Json("{}") << 400;
    QTest::newRow("points negative")
        << "point_use" << Json(R"({"discount":[{"type":2,"amount":-5}]})") << 400;
    QTest::newRow("points as a number") << "point_use" << Json(10000) << 400;
    QTest::newRow("total as text") << "total_order" << Json("335000") << 400;
    QTest::newRow("total missing") << "total_order" << missing << 400;
    QTest::newRow("phone missing") << "phone" << missing << 400;
    QTest::newRow("order as real") << "order_id" << Json(1.5) << 400;
    QTest::newRow("unknown phone") << "phone" << Json("0900000000") << 404;
    QTest::newRow("policy without a customer") << "phone" << Json("") << 400;
    QTest::newRow("policy not offered to the customer") << "phone" << Json(kHung) << 409;
    QTest::newRow("bill changed since it was shown") << "total_order" << Json(1000.0) << 409;
    QTest::newRow("used coupon") << "list_coupon" << Json(R"([{"id":"CP-DADUNG"}])") << 409;
    QTest::newRow("coupon held by another order")
        << "list_coupon" << Json(R"([{"id":"CP-GIAM50K"}])") << 409;
    QTest::newRow("free coupon, then an unknown one")
        << "list_coupon" << Json(R"([{"id":"CP-GIAM10"},{"id":"CP-KHONGCO"}])") << 404;
    QTest::newRow("unknown order") << "order_id" << Json(99999) << 404;
}

void ServerDiscountsTest::badRequestsAreRefused() {
    QFETCH(QString, key);
    QFETCH(Json, value);
    QFETCH(int, status);
    const std::int64_t holder = client_->openOrder(1, {{101, 1}});
    const std::int64_t order = client_->openOrder(2, kBill);
    QCOMPARE(client_->holdCoupons("GIAM50K", holder).size(), std::size_t{1});
    // A valid body: the gold customer's whole-bill policy and 10 points.
    Json body =
        client_->applyBody(order, kMai, Json::array({client_->policy(kMai, "CS-VANG-BO", order)}),
                           Json::array(), 10000);
    QCOMPARE(client_->apply(body).status, 200);
    if (value.is_null()) {
        body.erase(key.toStdString());
    } else {
        body[key.toStdString()] = value;
    }
    const Answer a = client_->apply(body);
    QCOMPARE(a.status, status);
    QVERIFY(a.json["message"].is_string());
    // A refusal holds no coupon on the way, not even a free one before the bad one.
    QCOMPARE(client_->holdCoupons("GIAM10", holder).size(), std::size_t{1});
    cancel(holder);
    cancel(order);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerDiscountsTest)

} // namespace tst_server_discounts

#include "tst_server_discounts.moc"
