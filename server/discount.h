#pragma once

#include "order_bill.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

constexpr std::int64_t kPercentage = 1;

// One discount entry of a policy or coupon: on the line of dish `dishId`, or on the whole bill
// when it names no dish; a percentage (type 1) or an amount of money (any other type).
struct DiscountEntry {
    std::optional<std::string> dishId;
    std::optional<std::string> dishName;
    std::int64_t type = 0;
    std::int64_t amount = 0;
};

// What one policy, coupon or the points gives.
struct DiscountSource {
    std::vector<DiscountEntry> entries;
};

struct Grant {
    std::size_t source = 0;
    std::size_t entry = 0;
    double total = 0; // whole dong
};

// Entries as stored: a JSON array of {"id", "name", "type", "amount"}.
std::vector<DiscountEntry> decodeEntries(const nlohmann::ordered_json& list);
nlohmann::ordered_json encodeEntries(const std::vector<DiscountEntry>& entries);

// Grants the sources' entries in order against the bill: a dish entry on that dish's line total,
// a whole-bill entry on the bill total, percentages rounded to whole dong. No grant takes more
// than is left of its line or of the bill, so the discounts never exceed what the bill is worth.
// Entries that grant nothing (no such dish on the bill, nothing left) are left out.
std::vector<Grant> grantDiscounts(const std::vector<BillLine>& lines,
                                  const std::vector<DiscountSource>& sources);

} // namespace demo
