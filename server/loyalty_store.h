#pragma once

#include "database.h"
#include "discount.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct Customer {
    std::int64_t id = 0;
    std::string phone;
    std::string name;
    std::optional<std::string> dob;
    std::optional<std::int64_t> point;
    std::optional<std::string> level;
    std::optional<std::int64_t> exchange;

    std::int64_t points() const { return point.value_or(0); }
    // Money value of one point; absent counts as 1.
    std::int64_t pointValue() const { return exchange.value_or(1); }
};

// A customer policy or a coupon, in the form the app holds them.
struct Offer {
    std::string id;
    std::string name; // a coupon's code
    std::optional<std::int64_t> type;
    std::vector<DiscountEntry> entries;
};

struct Coupon {
    Offer offer;
    std::optional<std::int64_t> heldBy;
    std::optional<std::int64_t> usedBy;
};

std::optional<Customer> findCustomer(Database& db, std::int64_t restaurantId,
                                     const std::string& phone);
std::optional<Customer> customerById(Database& db, std::int64_t id);
nlohmann::ordered_json customerJson(const Customer& customer);

// The policies offered to a customer: those for everyone and those of the customer's level.
std::vector<Offer> policiesFor(Database& db, std::int64_t restaurantId, const Customer& customer);
nlohmann::ordered_json offerJson(const Offer& offer);

std::vector<Coupon> couponsByCode(Database& db, std::int64_t restaurantId, const std::string& code);
std::optional<Coupon> couponById(Database& db, const std::string& id);
// Whether an order other than `orderId` that is still open holds the coupon.
bool heldElsewhere(Database& db, const Coupon& coupon, std::int64_t orderId);

} // namespace demo
