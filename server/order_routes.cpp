#include "order_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "bounded_json.h"
#include "http_util.h"
#include "idempotency.h"
#include "order_bill.h"
#include "request_fields.h"

namespace demo {

namespace {

// More of one dish than a table orders or cancels at once; keeps every sum of quantities far
// from overflowing.
constexpr std::int64_t kMaxQuantity = 9999;

struct Item {
    std::int64_t dishId;
    std::int64_t quantity;
};

std::vector<Item> readItems(const Json& body) {
    const Json raw = body.value("items", Json());
    const Json items = raw.is_string() ? parseBoundedJson(raw.get<std::string>()) : raw;
    if (!items.is_array() || items.empty()) {
        throw HttpError(400, "Không có món nào");
    }
    std::vector<Item> out;
    for (const auto& item : items) {
        if (!item.is_object()) {
            throw HttpError(400, "Sai dữ liệu món");
        }
        const Item parsed{integerField(item, "menuItem_id", 1, kMaxId),
                          integerField(item, "quantity", -kMaxQuantity, kMaxQuantity)};
        if (parsed.quantity == 0) {
            throw HttpError(400, "Số lượng phải khác 0");
        }
        // The server bills its own prices; prices sent along must still make sense.
        amountField(item, "unit_price");
        amountField(item, "discounted_price");
        out.push_back(parsed);
    }
    return out;
}

void addDish(Database& db, std::int64_t orderId, const Item& item) {
    const auto dish = db.query(
        "SELECT name, unit, unit_price, tax, printer_type FROM dishes WHERE id = ?", {item.dishId});
    if (dish.empty()) {
        throw HttpError(400, "Món " + std::to_string(item.dishId) + " không có trong thực đơn");
    }
    const Row& d = dish.front();
    db.run("INSERT INTO order_lines(order_id, dish_id, name, unit, unit_price, tax, printer_type, "
           "quantity) VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(order_id, dish_id) "
           "DO UPDATE SET quantity = quantity + excluded.quantity",
           {orderId, item.dishId, d.text(0), d.text(1), d.text(2), d.real(3), d.values[4],
            item.quantity});
}

void cancelDish(Database& db, std::int64_t orderId, const Item& item) {
    const auto line =
        db.query("SELECT quantity FROM order_lines WHERE order_id = ? AND dish_id = ?",
                 {orderId, item.dishId});
    if (line.empty() || line.front().integer(0) < -item.quantity) {
        throw HttpError(400, "Số lượng huỷ vượt quá số đã gọi");
    }
    db.run("UPDATE order_lines SET quantity = quantity + ? WHERE order_id = ? AND dish_id = ?",
           {item.quantity, orderId, item.dishId});
    db.run("DELETE FROM order_lines WHERE order_id = ? AND dish_id = ? AND quantity = 0",
           {orderId, item.dishId});
}

// A sending gets the next sending number of its order; a pure cancellation answers the number
// of the latest sending.
Json confirmOrder(Database& db, const Json& body) {
    const std::int64_t orderId = integerField(body, "order_id", 1, kMaxId);
    amountField(body, "total");
    requireOpenOrder(db, orderId);
    bool sending = false;
    for (const Item& item : readItems(body)) {
        if (item.quantity > 0) {
            addDish(db, orderId, item);
            sending = true;
        } else {
            cancelDish(db, orderId, item);
        }
    }
    if (sending) {
        db.run("UPDATE orders SET times_order = times_order + 1 WHERE id = ?", {orderId});
    }
    const auto times = db.query("SELECT times_order FROM orders WHERE id = ?", {orderId});
    return {{"status", 200},
            {"message", sending ? "Gọi món thành công" : "Huỷ món thành công"},
            {"times_order", times.front().integer(0)}};
}

Json lineJson(const BillLine& line) {
    return {{"id", line.dishId},
            {"quantity", line.quantity},
            {"unit_price", line.unitPrice},
            {"name", line.name},
            {"unit", line.unit},
            {"tax", line.tax},
            {"total_ordered", line.total()},
            {"quantity_cancel", 0},
            {"printer_type", line.printerType ? Json(*line.printerType) : Json()}};
}

// A paid or cancelled order has nothing left on its bill: the answer carries no "data", which
// the app shows as an empty bill and takes as a sign that the order was closed.
void bill(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const auto orderId = integerParam(req, "order_id", 1, kMaxId);
    if (!orderId) {
        throw HttpError(400, "Thiếu order_id");
    }
    auto guard = ctx.db.lock();
    const OrderStatus status = orderStatus(ctx.db, *orderId);
    if (status == OrderStatus::missing) {
        throw HttpError(404, "Không tìm thấy đơn bàn");
    }
    if (status == OrderStatus::paid) {
        sendJson(res, {{"status", 200}, {"message", "Đơn bàn đã thanh toán"}});
        return;
    }
    if (status == OrderStatus::cancelled) {
        sendJson(res, {{"status", 200}, {"message", "Đơn bàn đã huỷ"}});
        return;
    }
    Json lines = Json::array();
    for (const BillLine& line : orderBill(ctx.db, *orderId)) {
        lines.push_back(lineJson(line));
    }
    Json data = Json::array();
    data.push_back({{"id", *orderId}, {"order_item", std::move(lines)}});
    sendJson(res, {{"status", 200}, {"message", "Thành công"}, {"data", std::move(data)}});
}

} // namespace

void registerOrderRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post(apiRoute("/v1/confirm-orders"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    requireWaiter(ctx.db, req);
                    const Json body = parseJsonBody(req);
                    answerOnce(ctx, req, body, res, "confirm-orders",
                               [&] { return confirmOrder(ctx.db, body); });
                }));
    server.Get(
        apiRoute("/v1/orders-for-table"),
        [&ctx](const httplib::Request& req, httplib::Response& res) { bill(ctx, req, res); });
}

} // namespace demo
