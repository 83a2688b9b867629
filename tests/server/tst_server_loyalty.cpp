#include "checkout_client.h"
#include "test_registry.h"

#include <QtTest>

namespace tst_server_loyalty {

// Finding and creating customers, holding and releasing coupons.
class ServerLoyaltyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void customerIsFoundWithItsPolicies_data();
    void customerIsFoundWithItsPolicies();
    void createdCustomerCanBeFound();
    void couponsAreOfferedByCode_data();
    void couponsAreOfferedByCode();
    void couponIsHeldForOneOrderAtATime();
    void holdEndsWithItsOrder();
    void badRequestsAreRefused_data();
    void badRequestsAreRefused();

private:
    // A new order on a free table, given back when the case ends.
    std::int64_t openOrder(int table, const std::vector<std::pair<int, int>>& dishes);

    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<CheckoutClient> client_;
    std::int64_t order_ = 0;
    std::vector<std::int64_t> opened_;
};

namespace {

std::vector<std::string> idsOf(const Json& offers) {
    std::vector<std::string> ids;
    for (const auto& o : offers) {
        ids.push_back(o["id"].get<std::string>());
    }
    return ids;
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

using Ids = std::vector<std::string>;

} // namespace

} // namespace tst_server_loyalty
Q_DECLARE_METATYPE(tst_server_loyalty::Ids)
namespace tst_server_loyalty {

void ServerLoyaltyTest::initTestCase() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
    client_ = std::make_unique<CheckoutClient>(*server_);
    QVERIFY(client_->loggedIn());
}

void ServerLoyaltyTest::init() {
    order_ = openOrder(1, {{101, 1}});
    QVERIFY(order_ > 0);
}

// Cancelling ends the holds of the case's orders as well.
void ServerLoyaltyTest::cleanup() {
    for (const std::int64_t id : opened_) {
        client_->cancelOrder(id);
    }
    opened_.clear();
}

std::int64_t ServerLoyaltyTest::openOrder(int table,
                                          const std::vector<std::pair<int, int>>& dishes) {
    const std::int64_t id = client_->openOrder(table, dishes);
    opened_.push_back(id);
    return id;
}

void ServerLoyaltyTest::customerIsFoundWithItsPolicies_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<Json>("restaurant");
    QTest::addColumn<Json>("customer");
    QTest::addColumn<Ids>("policies");
    QTest::newRow("points and exchange, gold level")
        << "0912345678" << Json(1)
        << Json{{"id", 1},
                {"name", "Nguyễn Thị Mai"},
                {"phoneNumber", "0912345678"},
                {"dob", "1990-08-15"},
                {"point", 120},
                {"level", "Vàng"},
                {"exchange", 1000}}
        << Ids{"CS-THANHVIEN", "CS-VANG-BO", "CS-VANG-GOICUON"};
    QTest::newRow("no points, no level")
        << "0987654321" << Json(1) << Json{{"id", 2},
                                           {"name", "Trần Văn Hùng"},
                                           {"phoneNumber", "0987654321"},
                                           {"dob", nullptr},
                                           {"point", nullptr},
                                           {"level", nullptr},
                                           {"exchange", nullptr}}
        << Ids{"CS-THANHVIEN"};
    QTest::newRow("unknown phone") << "0900000000" << Json(1) << Json::array() << Ids{};
    QTest::newRow("empty phone") << "" << Json(1) << Json::array() << Ids{};
    QTest::newRow("another restaurant's customer")
        << "0912345678" << Json(2) << Json::array() << Ids{};
    QTest::newRow("restaurant id as text")
        << "0987654321" << Json("1") << Json{{"id", 2}} << Ids{"CS-THANHVIEN"};
}

void ServerLoyaltyTest::customerIsFoundWithItsPolicies() {
    QFETCH(QString, phone);
    QFETCH(Json, restaurant);
    QFETCH(Json, customer);
    QFETCH(Ids, policies);
    const Answer a = client_->findCustomer(phone.toStdString(), order_, restaurant);
    QCOMPARE(a.status, 200);
    const Json& data = a.json["data"];
    QCOMPARE(data["status"], Json(200));
    if (customer.is_array()) {
        QCOMPARE(data["customer"], Json::array());
    } else {
        for (auto it = customer.begin(); it != customer.end(); ++it) {
            QCOMPARE(data["customer"][it.key()], it.value());
        }
        QCOMPARE(keysOf(data["customer"]),
                 (Ids{"id", "name", "phoneNumber", "dob", "point", "level", "exchange"}));
    }
    QCOMPARE(idsOf(data["data"]), policies);
    for (const auto& policy : data["data"]) {
        QCOMPARE(keysOf(policy), (Ids{"id", "name", "type", "discount"}));
        QVERIFY(policy["name"].is_string() && !policy["discount"].empty());
        for (const auto& entry : policy["discount"]) {
            QCOMPARE(keysOf(entry), (Ids{"id", "name", "type", "amount"}));
            QVERIFY(entry["type"].is_number_integer() && entry["amount"].is_number_integer());
        }
    }
}

void ServerLoyaltyTest::createdCustomerCanBeFound() {
    const Json body = {{"phone", " 0933111222 "},
                       {"first_name", "Phạm"},
                       {"last_name", "Thu Hà"},
                       {"birthday", "2001-03-03"},
                       {"order_id", order_}};
    const Answer created = server_->post("/api/v1/mock-api-customer", body, client_->token());
    QCOMPARE(created.status, 200);
    QCOMPARE(created.json["data"]["status"], Json(200));
    const Json found = client_->findCustomer("0933111222", order_).json["data"];
    QCOMPARE(found["customer"]["name"], Json("Phạm Thu Hà"));
    QCOMPARE(found["customer"]["dob"], Json("2001-03-03"));
    QCOMPARE(found["customer"]["point"], Json(0));
    QCOMPARE(idsOf(found["data"]), Ids{"CS-THANHVIEN"});

    // A phone already registered, also a seeded one, is refused and nothing changes.
    const Answer again = server_->post("/api/v1/mock-api-customer", body, client_->token());
    QCOMPARE(again.status, 409);
    QCOMPARE(again.json["message"], Json("Số điện thoại đã được đăng ký"));
    Json seeded = body;
    seeded["phone"] = "0912345678";
    QCOMPARE(server_->post("/api/v1/mock-api-customer", seeded, client_->token()).status, 409);
    QCOMPARE(client_->findCustomer("0912345678", order_).json["data"]["customer"]["name"],
             Json("Nguyễn Thị Mai"));
}

void ServerLoyaltyTest::couponsAreOfferedByCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Ids>("offered");
    QTest::newRow("whole-bill percentage") << "GIAM10" << Ids{"CP-GIAM10"};
    QTest::newRow("per-dish entries") << "CAPHE" << Ids{"CP-CAPHE"};
    QTest::newRow("two coupons under one code")
        << "KHAITRUONG" << Ids{"CP-KHAITRUONG-BILL", "CP-KHAITRUONG-CHAGIO"};
    QTest::newRow("already used") << "DADUNG" << Ids{};
    QTest::newRow("unknown") << "KHONGCO" << Ids{};
    QTest::newRow("case matters") << "giam10" << Ids{};
    QTest::newRow("empty") << "" << Ids{};
}

void ServerLoyaltyTest::couponsAreOfferedByCode() {
    QFETCH(QString, code);
    QFETCH(Ids, offered);
    const Answer a = client_->coupons(code.toStdString(), order_);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json["data"]["status"], Json(200));
    const Json& coupons = a.json["data"]["data"];
    QCOMPARE(idsOf(coupons), offered);
    for (const auto& coupon : coupons) {
        QCOMPARE(coupon["name"], Json(code.toStdString()));
        QCOMPARE(keysOf(coupon), (Ids{"id", "name", "type", "discount"}));
    }
    // The same order may look the code up again and keeps its coupons.
    QCOMPARE(idsOf(client_->holdCoupons(code.toStdString(), order_)), offered);
}

void ServerLoyaltyTest::couponIsHeldForOneOrderAtATime() {
    const std::int64_t other = openOrder(2, {{101, 1}});
    QCOMPARE(idsOf(client_->holdCoupons("GIAM10", order_)), Ids{"CP-GIAM10"});
    QCOMPARE(client_->holdCoupons("GIAM10", other), Json::array());
    // Only the holder releases it: another order's release changes nothing.
    QCOMPARE(client_->release("CP-GIAM10", other).status, 200);
    QCOMPARE(client_->holdCoupons("GIAM10", other), Json::array());
    const Answer released = client_->release("CP-GIAM10", order_);
    QCOMPARE(released.status, 200);
    QCOMPARE(idsOf(client_->holdCoupons("GIAM10", other)), Ids{"CP-GIAM10"});
    QCOMPARE(client_->holdCoupons("GIAM10", order_), Json::array());
    // One of two coupons of a code held elsewhere: the other is still offered.
    QCOMPARE(idsOf(client_->holdCoupons("KHAITRUONG", other)).size(), std::size_t{2});
    QCOMPARE(client_->release("CP-KHAITRUONG-CHAGIO", other).status, 200);
    QCOMPARE(idsOf(client_->holdCoupons("KHAITRUONG", order_)), Ids{"CP-KHAITRUONG-CHAGIO"});
}

void ServerLoyaltyTest::holdEndsWithItsOrder() {
    const std::int64_t other = openOrder(2, {});
    QCOMPARE(idsOf(client_->holdCoupons("GIAM50K", order_)), Ids{"CP-GIAM50K"});
    QCOMPARE(client_->cancelOrder(order_).status, 200);
    QCOMPARE(idsOf(client_->holdCoupons("GIAM50K", other)), Ids{"CP-GIAM50K"});
    // A cancelled order can no longer take coupons.
    QCOMPARE(client_->coupons("GIAM10", order_).status, 404);
}

void ServerLoyaltyTest::badRequestsAreRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("body");
    QTest::addColumn<int>("status");
    const Json find = {{"phone_number", "0912345678"}, {"restaurant_id", 1}, {"order_id", 1}};
    const Json create = {{"phone", "0933000000"},
                         {"first_name", "Phạm"},
                         {"last_name", "Hà"},
                         {"birthday", "2001-03-03"},
                         {"order_id", 1}};
    const Json coupon = {{"code", "GIAM10"}, {"restaurant", 1}, {"order_id", 1}};
    const Json release = {{"id", "CP-GIAM10"}, {"order_id", 1}};
    const auto without = [](Json body, const char* key) {
        body.erase(key);
        return body;
    };
    const auto with = [](Json body, const char* key, const Json& value) {
        body[key] = value;
        return body;
    };
    const QString promotion = "/api/v1/mock-api-promotion";
    const QString customer = "/api/v1/mock-api-customer";
    const QString coupons = "/api/v1/mock-api-coupon";
    const QString block = "/api/v1/mock-api-block-coupon";
    QTest::newRow("find: no phone") << promotion << without(find, "phone_number") << 400;
    QTest::newRow("find: phone as number") << promotion << with(find, "phone_number", 912) << 400;
    QTest::newRow("find: restaurant null")
        << promotion << with(find, "restaurant_id", nullptr) << 400;
    QTest::newRow("find: no order") << promotion << without(find, "order_id") << 400;
    QTest::newRow("find: body not an object") << promotion << Json::array() << 400;
    QTest::newRow("create: no birthday") << customer << without(create, "birthday") << 400;
    QTest::newRow("create: blank given name") << customer << with(create, "last_name", "  ") << 400;
    QTest::newRow("create: day past the month")
        << customer << with(create, "birthday", "2001-02-31") << 400;
    QTest::newRow("create: display date")
        << customer << with(create, "birthday", "03/03/2001") << 400;
    QTest::newRow("create: phone as number") << customer << with(create, "phone", 933) << 400;
    QTest::newRow("create: phone too long")
        << customer << with(create, "phone", "0933000000" + std::string(11, '0')) << 400;
    std::string longName;
    for (int i = 0; i < 101; ++i) {
        longName += "Ễ";
    }
    QTest::newRow("create: name too long")
        << customer << with(create, "first_name", longName) << 400;
    QTest::newRow("create: huge given name")
        << customer << with(create, "last_name", std::string(900000, 'a')) << 400;
    QTest::newRow("coupon: no code") << coupons << without(coupon, "code") << 400;
    QTest::newRow("coupon: order as list")
        << coupons << with(coupon, "order_id", Json::array()) << 400;
    QTest::newRow("coupon: unknown order") << coupons << with(coupon, "order_id", 99999) << 404;
    QTest::newRow("release: no id") << block << without(release, "id") << 400;
    QTest::newRow("release: id as number") << block << with(release, "id", 7) << 400;
    QTest::newRow("release: unknown coupon") << block << with(release, "id", "CP-KHONGCO") << 404;
    QTest::newRow("release: used coupon") << block << with(release, "id", "CP-DADUNG") << 409;
}

void ServerLoyaltyTest::badRequestsAreRefused() {
    QFETCH(QString, path);
    QFETCH(Json, body);
    QFETCH(int, status);
    const Answer a = server_->post(path.toStdString(), body, client_->token());
    QCOMPARE(a.status, status);
    QVERIFY(a.json["message"].is_string());
    QCOMPARE(server_->post(path.toStdString(), body).status, 401);
    // Nothing was created or held on the way.
    QCOMPARE(client_->findCustomer("0933000000", order_).json["data"]["customer"], Json::array());
    QCOMPARE(idsOf(client_->holdCoupons("GIAM10", order_)), Ids{"CP-GIAM10"});
}

ZADIRAV_TEST_GUILESS_MAIN(ServerLoyaltyTest)

} // namespace tst_server_loyalty

#include "tst_server_loyalty.moc"
