#include "discount.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

std::optional<std::string> optionalText(const Json& entry, const char* key) {
    const Json value = entry.value(key, Json());
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

double wanted(const DiscountEntry& entry, double base) {
    if (entry.type == kPercentage) {
        return std::round(base * static_cast<double>(entry.amount) / 100.0);
    }
    return static_cast<double>(entry.amount);
}

} // namespace

std::vector<DiscountEntry> decodeEntries(const Json& list) {
    std::vector<DiscountEntry> entries;
    for (const Json& e : list) {
        entries.push_back({optionalText(e, "id"), optionalText(e, "name"),
                           e.at("type").get<std::int64_t>(), e.at("amount").get<std::int64_t>()});
    }
    return entries;
}

Json encodeEntries(const std::vector<DiscountEntry>& entries) {
    Json list = Json::array();
    for (const DiscountEntry& e : entries) {
        list.push_back({{"id", e.dishId ? Json(*e.dishId) : Json()},
                        {"name", e.dishName ? Json(*e.dishName) : Json()},
                        {"type", e.type},
                        {"amount", e.amount}});
    }
    return list;
}

std::vector<Grant> grantDiscounts(const std::vector<BillLine>& lines,
                                  const std::vector<DiscountSource>& sources) {
    const double billWorth = billTotal(lines);
    double billLeft = billWorth;
    std::map<std::string, double> lineLeft;
    std::map<std::string, double> lineWorth;
    for (const BillLine& line : lines) {
        const std::string id = std::to_string(line.dishId);
        lineWorth[id] += line.total();
        lineLeft[id] += line.total();
    }
    std::vector<Grant> grants;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const auto& entries = sources[s].entries;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const DiscountEntry& entry = entries[e];
            double total = 0;
            if (entry.dishId) {
                const auto left = lineLeft.find(*entry.dishId);
                if (left == lineLeft.end()) {
                    continue;
                }
                total = std::min({wanted(entry, lineWorth[*entry.dishId]), left->second, billLeft});
                left->second -= std::max(total, 0.0);
            } else {
                total = std::min(wanted(entry, billWorth), billLeft);
            }
            if (total <= 0) {
                continue;
            }
            billLeft -= total;
            grants.push_back({s, e, total});
        }
    }
    return grants;
}

} // namespace demo
