#include "menu_routes.h"

#include "auth.h"
#include "http_util.h"
#include "png.h"
#include "request_fields.h"
#include "row_json.h"

#include <map>

namespace demo {

namespace {

std::string dishImage(const ServerContext& ctx, std::int64_t id) {
    return ctx.origin() + "/images/dishes/" + std::to_string(id) + ".png";
}

Json wrappedList(Json list) {
    return {{"data", {{"status", 200}, {"data", std::move(list)}}}};
}

void categories(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const auto rows = ctx.db.query("SELECT id, parent_id, title, slug, description FROM categories "
                                   "ORDER BY position");
    Json list = Json::array();
    std::map<std::int64_t, std::size_t> indexOfParent;
    for (const Row& r : rows) {
        Json category = {{"id", r.integer(0)},
                         {"title", r.text(2)},
                         {"slug", textOrNull(r, 3)},
                         {"description", textOrNull(r, 4)},
                         {"image", nullptr}};
        if (r.isNull(1)) {
            category["children"] = Json::array();
            indexOfParent[r.integer(0)] = list.size();
            list.push_back(std::move(category));
        } else if (const auto parent = indexOfParent.find(r.integer(1));
                   parent != indexOfParent.end()) {
            list[parent->second]["children"].push_back(std::move(category));
        }
    }
    sendJson(res, wrappedList(std::move(list)));
}

// A combo's description is the list of its parts, each with its own picture.
std::string comboDescription(const ServerContext& ctx, const std::string& partsText,
                             const std::map<std::int64_t, std::string>& names) {
    Json parts = Json::array();
    for (const auto& id : Json::parse(partsText)) {
        const auto dishId = id.get<std::int64_t>();
        const auto name = names.find(dishId);
        parts.push_back({{"name", name == names.end() ? Json() : Json(name->second)},
                         {"image", dishImage(ctx, dishId)}});
    }
    return parts.dump();
}

void dishes(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const std::string category = req.get_param_value("category");
    std::vector<SqlValue> params;
    std::string filter;
    if (!category.empty()) {
        const auto id = integerParam(req, "category", 1, kMaxId);
        filter = "WHERE d.category_id = ?1 OR c.parent_id = ?1 ";
        params.emplace_back(*id);
    }
    const auto rows = ctx.db.query(
        "SELECT d.id, d.name, d.slug, d.menu_number, d.unit_price, d.discount_price, "
        "d.currency_code, d.description, d.unit, d.printer_type, d.tax, d.category_id, "
        "d.combo_parts FROM dishes d JOIN categories c ON c.id = d.category_id " +
            filter + "ORDER BY d.position",
        params);
    std::map<std::int64_t, std::string> names;
    for (const Row& r : ctx.db.query("SELECT id, name FROM dishes WHERE combo_parts IS NULL")) {
        names.emplace(r.integer(0), r.text(1));
    }
    Json list = Json::array();
    for (const Row& r : rows) {
        const Json description =
            r.isNull(12) ? textOrNull(r, 7) : Json(comboDescription(ctx, r.text(12), names));
        list.push_back({{"id", r.integer(0)},
                        {"name", r.text(1)},
                        {"slug", textOrNull(r, 2)},
                        {"menu_number", integerOrNull(r, 3)},
                        {"unit_price", r.text(4)},
                        {"discount_price", textOrNull(r, 5)},
                        {"currency_code", textOrNull(r, 6)},
                        {"image", dishImage(ctx, r.integer(0))},
                        {"description", description},
                        {"unit", r.text(8)},
                        {"printer_type", integerOrNull(r, 9)},
                        {"tax", r.real(10)},
                        {"category_id", r.integer(11)}});
    }
    sendJson(res, wrappedList(std::move(list)));
}

void sendPng(httplib::Response& res, const std::string& bytes) {
    res.set_header("Cache-Control", "max-age=86400");
    res.set_content(bytes, "image/png");
}

} // namespace

void registerMenuRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Get(
        apiRoute("/v1/make-waiter-restaurant-category"),
        [&ctx](const httplib::Request& req, httplib::Response& res) { categories(ctx, req, res); });
    server.Get(
        apiRoute("/v1/make-menu-search"),
        [&ctx](const httplib::Request& req, httplib::Response& res) { dishes(ctx, req, res); });
    // Pictures are where the addresses handed out point (ctx.origin()), outside the API.
    server.Get(R"(/images/logo\.png)", [](const httplib::Request&, httplib::Response& res) {
        sendPng(res, colourPng(256, 256, 0xfcb040));
    });
    server.Get(R"(/images/waiters/[0-9]{1,18}\.png)",
               [](const httplib::Request&, httplib::Response& res) {
                   sendPng(res, colourPng(128, 128, 0x1a4d24));
               });
    server.Get(R"(/images/dishes/([0-9]{1,18})\.png)", [&ctx](const httplib::Request& req,
                                                              httplib::Response& res) {
        const auto rows = ctx.db.query("SELECT colour FROM dishes WHERE id = ?",
                                       {std::stoll(req.matches[1].str())});
        if (rows.empty()) {
            throw HttpError(404, "Không có ảnh");
        }
        sendPng(res, colourPng(300, 200, static_cast<std::uint32_t>(rows.front().integer(0))));
    });
}

} // namespace demo
