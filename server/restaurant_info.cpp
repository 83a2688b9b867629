#include "restaurant_info.h"

namespace demo {

namespace {

nlohmann::ordered_json nullableText(const Row& row, std::size_t i) {
    return row.isNull(i) ? nlohmann::ordered_json() : nlohmann::ordered_json(row.text(i));
}

} // namespace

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
            {"description", nullableText(r, 2)},
            {"address", nullableText(r, 3)},
            {"table_status",
             r.isNull(4) ? nlohmann::ordered_json() : nlohmann::ordered_json(r.integer(4))},
            {"current_status", nullableText(r, 5)},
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
