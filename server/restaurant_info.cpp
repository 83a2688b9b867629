#include "restaurant_info.h"

#include "row_json.h"

namespace demo {

nlohmann::ordered_json restaurantJson(const ServerContext& ctx) {
    const auto rows = ctx.db.query("SELECT id, name, description, address, table_status, "
                                   "current_status FROM restaurant ORDER BY id LIMIT 1");
    if (rows.empty()) {
        return nullptr;
    }
    const Row& r = rows.front();
    const std::string logo = ctx.origin() + "/images/logo.png";
    return {{"id", r.integer(0)},
            {"name", r.text(1)},
            {"description", textOrNull(r, 2)},
            {"address", textOrNull(r, 3)},
            {"table_status", integerOrNull(r, 4)},
            {"current_status", textOrNull(r, 5)},
            {"image", logo},
            {"logo", logo}};
}

std::optional<std::string> setting(Database& db, const std::string& key) {
    const auto rows = db.query("SELECT value FROM settings WHERE key = ?", {key});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front().text(0);
}

} // namespace demo
