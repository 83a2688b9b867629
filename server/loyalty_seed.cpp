#include "loyalty_seed.h"

#include "discount.h"

namespace demo {

namespace {

constexpr std::int64_t kRestaurant = 1;
constexpr std::int64_t kPolicyType = 1;
constexpr std::int64_t kCouponType = 2;
constexpr std::int64_t kAmount = 2;

DiscountEntry wholeBill(std::int64_t type, std::int64_t amount) {
    return {std::nullopt, std::nullopt, type, amount};
}

DiscountEntry dish(std::int64_t dishId, const char* name, std::int64_t type, std::int64_t amount) {
    return {std::to_string(dishId), std::string(name), type, amount};
}

SqlValue textOrNull(const char* text) {
    return text ? SqlValue(std::string(text)) : SqlValue(nullptr);
}

SqlValue integerOrNull(std::optional<std::int64_t> value) {
    return value ? SqlValue(*value) : SqlValue(nullptr);
}

void seedCustomers(Database& db) {
    struct DemoCustomer {
        const char* phone;
        const char* name;
        const char* dob;
        std::optional<std::int64_t> point;
        const char* level;
        std::optional<std::int64_t> exchange;
    };
    const DemoCustomer customers[] = {
        {"0912345678", "Nguyễn Thị Mai", "1990-08-15", 120, "Vàng", 1000},
        {"0987654321", "Trần Văn Hùng", nullptr, std::nullopt, nullptr, std::nullopt},
        {"0909000111", "Lê Hoàng Nam", "1985-02-03", 15, "Bạc", std::nullopt},
    };
    for (const DemoCustomer& c : customers) {
        db.run("INSERT INTO customers(restaurant_id, phone, name, dob, point, level, exchange) "
               "VALUES(?, ?, ?, ?, ?, ?, ?)",
               {kRestaurant, std::string(c.phone), std::string(c.name), textOrNull(c.dob),
                integerOrNull(c.point), textOrNull(c.level), integerOrNull(c.exchange)});
    }
}

void seedPolicies(Database& db) {
    struct DemoPolicy {
        const char* id;
        const char* name;
        std::vector<DiscountEntry> entries;
        const char* level; // null: offered to every customer
    };
    const DemoPolicy policies[] = {
        {"CS-THANHVIEN", "Thành viên giảm 10% hoá đơn", {wholeBill(kPercentage, 10)}, nullptr},
        {"CS-VANG-BO",
         "Hạng Vàng: giảm 20.000 ₫ Bò lúc lắc",
         {dish(107, "Bò lúc lắc", kAmount, 20000)},
         "Vàng"},
        {"CS-VANG-GOICUON",
         "Hạng Vàng: Gỏi cuốn giảm 50%",
         {dish(101, "Gỏi cuốn tôm thịt", kPercentage, 50)},
         "Vàng"},
    };
    std::int64_t position = 0;
    for (const DemoPolicy& p : policies) {
        db.run("INSERT INTO policies(id, restaurant_id, name, type, discount, level, position) "
               "VALUES(?, ?, ?, ?, ?, ?, ?)",
               {std::string(p.id), kRestaurant, std::string(p.name), kPolicyType,
                encodeEntries(p.entries).dump(), textOrNull(p.level), position++});
    }
}

void seedCoupons(Database& db) {
    struct DemoCoupon {
        const char* id;
        const char* code;
        std::vector<DiscountEntry> entries;
        bool used;
    };
    const DemoCoupon coupons[] = {
        {"CP-GIAM10", "GIAM10", {wholeBill(kPercentage, 10)}, false},
        {"CP-GIAM50K", "GIAM50K", {wholeBill(kAmount, 50000)}, false},
        {"CP-CAPHE",
         "CAPHE",
         {dish(133, "Cà phê đen", kPercentage, 100), dish(134, "Cà phê sữa", kAmount, 10000)},
         false},
        {"CP-KHAITRUONG-BILL", "KHAITRUONG", {wholeBill(kPercentage, 5)}, false},
        {"CP-KHAITRUONG-CHAGIO", "KHAITRUONG", {dish(102, "Chả giò rế", kAmount, 15000)}, false},
        {"CP-TRADA", "TRADA", {dish(140, "Trà đá", kAmount, 10000)}, false},
        {"CP-DADUNG", "DADUNG", {wholeBill(kAmount, 30000)}, true},
    };
    std::int64_t position = 0;
    for (const DemoCoupon& c : coupons) {
        // A used coupon names no order of this database: it was used before the demo began.
        db.run("INSERT INTO coupons(id, restaurant_id, code, type, discount, held_by, used_by, "
               "position) VALUES(?, ?, ?, ?, ?, NULL, ?, ?)",
               {std::string(c.id), kRestaurant, std::string(c.code), kCouponType,
                encodeEntries(c.entries).dump(),
                c.used ? SqlValue(std::int64_t{0}) : SqlValue(nullptr), position++});
    }
}

} // namespace

void seedLoyaltyIfEmpty(Database& db) {
    Transaction tx(db);
    if (!db.query("SELECT 1 FROM customers LIMIT 1").empty()) {
        return;
    }
    seedCustomers(db);
    seedPolicies(db);
    seedCoupons(db);
    tx.commit();
}

} // namespace demo
