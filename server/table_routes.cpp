#include "table_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "firestore_value.h"
#include "http_util.h"
#include "idempotency.h"
#include "request_fields.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace demo {

namespace {

constexpr std::int64_t kTypeOnline = 1;
constexpr std::int64_t kTypeRestaurant = 2;

std::optional<std::int64_t> orderTypeHeader(const httplib::Request& req) {
    const std::string value = req.get_header_value("x-status-order");
    if (value == "1") {
        return kTypeOnline;
    }
    if (value == "2") {
        return kTypeRestaurant;
    }
    return std::nullopt;
}

Json tableJson(const Row& r) {
    return {{"id", r.integer(0)},
            {"name", r.text(1)},
            {"capacity", r.integer(2)},
            {"status", r.integer(3)},
            {"restaurant_id", r.integer(4)}};
}

Json tables(Database& db, bool inUse) {
    Json list = Json::array();
    for (const Row& r : db.query(
             std::string("SELECT t.id, t.name, t.capacity, ?1, t.restaurant_id FROM "
                         "dining_tables t WHERE t.id ") +
                 (inUse ? "IN" : "NOT IN") + " (SELECT table_id FROM order_tables) ORDER BY t.id",
             {std::int64_t{inUse ? 1 : 0}})) {
        list.push_back(tableJson(r));
    }
    return list;
}

Json openOrders(Database& db, std::optional<std::int64_t> type) {
    Json list = Json::array();
    for (const Row& r : db.query(
             "SELECT o.id, group_concat(t.name, ','), o.code FROM orders o "
             "JOIN (SELECT ot.order_id, dt.name FROM order_tables ot JOIN dining_tables dt "
             "ON dt.id = ot.table_id ORDER BY dt.id) t ON t.order_id = o.id "
             "WHERE o.open = 1 AND (?1 IS NULL OR o.type_order = ?1) GROUP BY o.id ORDER BY o.id",
             {type ? SqlValue(*type) : SqlValue(nullptr)})) {
        list.push_back({{"id", r.integer(0)}, {"name", r.text(1)}, {"misc", r.text(2)}});
    }
    return list;
}

Json waiters(Database& db) {
    Json list = Json::array();
    for (const Row& r : db.query("SELECT id, name FROM waiters ORDER BY id")) {
        list.push_back({{"id", r.integer(0)}, {"name", r.text(1)}});
    }
    return list;
}

bool isOpenOrder(Database& db, std::int64_t orderId) {
    return !db.query("SELECT 1 FROM orders WHERE id = ? AND open = 1", {orderId}).empty();
}

Json printers(const ServerContext& ctx, const std::vector<std::int64_t>& types) {
    const std::pair<std::int64_t, int> all[] = {
        {1, ctx.printers.bill}, {2, ctx.printers.kitchen}, {4, ctx.printers.bar}};
    Json list = Json::array();
    for (const auto& [type, port] : all) {
        if (std::find(types.begin(), types.end(), type) != types.end()) {
            list.push_back({{"ip", "127.0.0.1"}, {"port", port}, {"type", type}});
        }
    }
    return list;
}

void listTables(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    Json ipOrder = nullptr;
    auto guard = ctx.db.lock();
    if (const auto orderId = integerParam(req, "type_order", 1, kMaxId)) {
        if (!isOpenOrder(ctx.db, *orderId)) {
            throw HttpError(404, "Không tìm thấy đơn bàn");
        }
        ipOrder = printers(
            ctx, integerList(Json(req.get_param_value("printer_type")), "printer_type", 0, kMaxId));
    }
    sendJson(res, {{"status", 200},
                   {"message", "Thành công"},
                   {"data",
                    {{"not_use", tables(ctx.db, false)},
                     {"using", tables(ctx.db, true)},
                     {"user_using", openOrders(ctx.db, orderTypeHeader(req))},
                     {"waiters", waiters(ctx.db)},
                     {"ip_order", ipOrder}}}});
}

// Throws unless every table exists and is free or already belongs to `orderId`.
void checkTablesFree(Database& db, const std::set<std::int64_t>& tableIds, std::int64_t orderId) {
    for (const std::int64_t id : tableIds) {
        const auto rows = db.query("SELECT t.name, ot.order_id FROM dining_tables t LEFT JOIN "
                                   "order_tables ot ON ot.table_id = t.id WHERE t.id = ?",
                                   {id});
        if (rows.empty()) {
            throw HttpError(400, "Bàn " + std::to_string(id) + " không tồn tại");
        }
        if (!rows.front().isNull(1) && rows.front().integer(1) != orderId) {
            throw HttpError(409, "Bàn " + rows.front().text(0) + " đang có đơn khác");
        }
    }
}

void assignTables(Database& db, std::int64_t orderId, const std::set<std::int64_t>& tableIds) {
    db.run("DELETE FROM order_tables WHERE order_id = ?", {orderId});
    for (const std::int64_t id : tableIds) {
        db.run("INSERT INTO order_tables(table_id, order_id) VALUES(?, ?)", {id, orderId});
    }
}

std::string orderCode(std::int64_t id) {
    char code[32];
    std::snprintf(code, sizeof code, "DH%06lld", static_cast<long long>(id));
    return code;
}

Json dineInOrder(ServerContext& ctx, std::int64_t waiterId, const httplib::Request& req,
                 const Json& body) {
    const std::int64_t orderId = integerField(body, "order_id", 0, kMaxId);
    const auto list = integerList(body.value("table_id", Json()), "table_id", 1, kMaxId);
    const std::set<std::int64_t> tableIds(list.begin(), list.end());
    if (orderId == 0) {
        if (tableIds.empty()) {
            throw HttpError(400, "Không có bàn nào được chọn");
        }
        checkTablesFree(ctx.db, tableIds, 0);
        ctx.db.run("INSERT INTO orders(code, waiter_id, type_order, created_at) "
                   "VALUES('', ?, ?, ?)",
                   {waiterId, orderTypeHeader(req).value_or(kTypeRestaurant), nowTimestamp()});
        const std::int64_t id = ctx.db.lastInsertId();
        ctx.db.run("UPDATE orders SET code = ? WHERE id = ?", {orderCode(id), id});
        assignTables(ctx.db, id, tableIds);
        return {{"status", 200}, {"message", "Đã tạo đơn mới"}, {"order_id", id}};
    }
    if (!isOpenOrder(ctx.db, orderId)) {
        throw HttpError(404, "Không tìm thấy đơn bàn");
    }
    if (tableIds.empty()) {
        ctx.db.run("DELETE FROM order_tables WHERE order_id = ?", {orderId});
        ctx.db.run("UPDATE orders SET open = 0 WHERE id = ?", {orderId});
        return {{"status", 200}, {"message", "Huỷ đơn bàn thành công"}, {"order_id", orderId}};
    }
    checkTablesFree(ctx.db, tableIds, orderId);
    assignTables(ctx.db, orderId, tableIds);
    return {{"status", 200}, {"message", "Cập nhật thành công"}, {"order_id", orderId}};
}

} // namespace

void registerTableRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Get(
        apiRoute("/v2/list-table-using"),
        [&ctx](const httplib::Request& req, httplib::Response& res) { listTables(ctx, req, res); });
    server.Post(apiRoute("/v1/make-dine-in-orders"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    const std::int64_t waiterId = requireWaiter(ctx.db, req);
                    const Json body = parseJsonBody(req);
                    answerOnce(ctx, req, body, res, "make-dine-in-orders",
                               [&] { return dineInOrder(ctx, waiterId, req, body); });
                }));
}

} // namespace demo
