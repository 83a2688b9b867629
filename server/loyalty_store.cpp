#include "loyalty_store.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

const char* const kCustomerColumns = "id, phone, name, dob, point, level, exchange";
const char* const kCouponColumns = "id, code, type, discount, held_by, used_by";

std::optional<std::string> optionalText(const Row& r, std::size_t i) {
    return r.isNull(i) ? std::nullopt : std::optional(r.text(i));
}

std::optional<std::int64_t> optionalInteger(const Row& r, std::size_t i) {
    return r.isNull(i) ? std::nullopt : std::optional(r.integer(i));
}

template <typename T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

Customer customerFrom(const Row& r) {
    return {r.integer(0),
            r.text(1),
            r.text(2),
            optionalText(r, 3),
            optionalInteger(r, 4),
            optionalText(r, 5),
            optionalInteger(r, 6)};
}

Coupon couponFrom(const Row& r) {
    return {{r.text(0), r.text(1), optionalInteger(r, 2), decodeEntries(Json::parse(r.text(3)))},
            optionalInteger(r, 4),
            optionalInteger(r, 5)};
}

std::optional<Customer> oneCustomer(const std::vector<Row>& rows) {
    return rows.empty() ? std::nullopt : std::optional(customerFrom(rows.front()));
}

} // namespace

std::optional<Customer> findCustomer(Database& db, std::int64_t restaurantId,
                                     const std::string& phone) {
    return oneCustomer(db.query(std::string("SELECT ") + kCustomerColumns +
                                    " FROM customers WHERE restaurant_id = ? AND phone = ?",
                                {restaurantId, phone}));
}

std::optional<Customer> customerById(Database& db, std::int64_t id) {
    return oneCustomer(
        db.query(std::string("SELECT ") + kCustomerColumns + " FROM customers WHERE id = ?", {id}));
}

Json customerJson(const Customer& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"phoneNumber", c.phone},
            {"dob", orNull(c.dob)},
            {"point", orNull(c.point)},
            {"level", orNull(c.level)},
            {"exchange", orNull(c.exchange)}};
}

std::vector<Offer> policiesFor(Database& db, std::int64_t restaurantId, const Customer& customer) {
    std::vector<Offer> offers;
    for (const Row& r :
         db.query("SELECT id, name, type, discount FROM policies WHERE restaurant_id = ? AND "
                  "(level IS NULL OR level = ?) ORDER BY position",
                  {restaurantId, customer.level ? SqlValue(*customer.level) : SqlValue(nullptr)})) {
        offers.push_back(
            {r.text(0), r.text(1), optionalInteger(r, 2), decodeEntries(Json::parse(r.text(3)))});
    }
    return offers;
}

Json offerJson(const Offer& offer) {
    return {{"id", offer.id},
            {"name", offer.name},
            {"type", orNull(offer.type)},
            {"discount", encodeEntries(offer.entries)}};
}

std::vector<Coupon> couponsByCode(Database& db, std::int64_t restaurantId,
                                  const std::string& code) {
    std::vector<Coupon> coupons;
    for (const Row& r : db.query(std::string("SELECT ") + kCouponColumns +
                                     " FROM coupons WHERE restaurant_id = ? AND code = ? "
                                     "ORDER BY position",
                                 {restaurantId, code})) {
        coupons.push_back(couponFrom(r));
    }
    return coupons;
}

std::optional<Coupon> couponById(Database& db, const std::string& id) {
    const auto rows =
        db.query(std::string("SELECT ") + kCouponColumns + " FROM coupons WHERE id = ?", {id});
    return rows.empty() ? std::nullopt : std::optional(couponFrom(rows.front()));
}

bool heldElsewhere(Database& db, const Coupon& coupon, std::int64_t orderId) {
    return coupon.heldBy && *coupon.heldBy != orderId &&
           !db.query("SELECT 1 FROM orders WHERE id = ? AND open = 1", {*coupon.heldBy}).empty();
}

} // namespace demo
