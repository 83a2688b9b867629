#include "payment_routes.h"

#include "auth.h"
#include "bill_ticket.h"
#include "body_limit.h"
#include "firestore_value.h"
#include "http_util.h"
#include "idempotency.h"
#include "order_bill.h"
#include "printed_tickets.h"
#include "request_fields.h"
#include "restaurant_info.h"

#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace demo {

namespace {

constexpr std::int64_t kBillPrinter = 1;
constexpr double kMoneyTolerance = 0.005;
// What a rating and the described vouchers may hold; far above what the app sends.
constexpr std::size_t kMaxTicks = 20;
constexpr std::size_t kMaxTickChars = 100;
constexpr std::size_t kMaxOpinionChars = 2000;
constexpr std::size_t kMaxDescribedVoucherChars = 20000;

struct Printer {
    std::string ip;
    int port = 0;
};

struct Payment {
    std::int64_t orderId = 0;
    std::vector<Printer> billPrinters;
    std::map<std::int64_t, std::int64_t> counts; // dish id -> count, as the app showed them
    std::vector<PaidVoucher> vouchers;
    Json createVouchers;
    Json comment;
};

// What a payment spends, from the discount application its vouchers came from.
struct Spending {
    std::optional<std::int64_t> customerId;
    std::int64_t points = 0;
    Json couponIds = Json::array();
};

const char* const kDiscountsChanged = "Ưu đãi đã thay đổi, vui lòng bấm Áp dụng lại";
const char* const kRoute = "in-bill-tmp";

std::vector<Printer> billPrinters(const Json& list) {
    std::vector<Printer> printers;
    for (const Json& p : list) {
        const std::string ip = textField(p, "ip");
        const std::int64_t port = integerField(p, "port", 1, 65535);
        if (integerField(p, "type", 0, kMaxId) == kBillPrinter) {
            printers.push_back({ip, static_cast<int>(port)});
        }
    }
    if (printers.empty()) {
        throw HttpError(400, "Không có máy in hoá đơn");
    }
    return printers;
}

Json readComment(const Json& body) {
    if (!body.contains("comment")) {
        throw HttpError(400, "Thiếu hoặc sai trường comment");
    }
    const Json& comment = body["comment"];
    if (comment.is_null()) {
        return comment;
    }
    const Json star = comment.is_object() ? comment.value("star", Json()) : Json(false);
    const bool starOk =
        star.is_null() || (star.is_number_integer() && star.get<std::int64_t>() >= 1 &&
                           star.get<std::int64_t>() <= 5);
    const Json ticks = comment.is_object() ? comment.value("comment_checkbox", Json()) : Json();
    bool ticksOk = ticks.is_null() || (ticks.is_array() && ticks.size() <= kMaxTicks);
    for (const Json& tick : ticks.is_array() ? ticks : Json::array()) {
        ticksOk = ticksOk && tick.is_string();
        if (tick.is_string()) {
            limitedText(tick.get<std::string>(), kMaxTickChars, "comment_checkbox");
        }
    }
    const Json opinion = comment.is_object() ? comment.value("textarea", Json()) : Json();
    if (!starOk || !ticksOk || !(opinion.is_null() || opinion.is_string())) {
        throw HttpError(400, "Sai dữ liệu đánh giá");
    }
    if (opinion.is_string()) {
        limitedText(opinion.get<std::string>(), kMaxOpinionChars, "textarea");
    }
    return comment;
}

Payment readPayment(const Json& body) {
    Payment p;
    p.orderId = integerField(body, "order_id", 1, kMaxId);
    p.billPrinters = billPrinters(arrayField(body, "infoPrint"));
    for (const Json& line : arrayField(body, "orderLineItems")) {
        p.counts[integerField(line, "id", 1, kMaxId)] +=
            integerField(line, "count", -kMaxId, kMaxId);
    }
    for (const Json& voucher : arrayField(body, "vouchers")) {
        const double total = *amountField(voucher, "total", Amount::total);
        if (total < 0) {
            throw HttpError(400, "Sai số tiền giảm giá");
        }
        p.vouchers.push_back({textField(voucher, "name"), total});
    }
    if (!body.contains("createVouchers")) {
        throw HttpError(400, "Thiếu hoặc sai trường createVouchers");
    }
    p.createVouchers = body["createVouchers"];
    // Kept as sent: what the last application of discounts described.
    limitedText(p.createVouchers.dump(), kMaxDescribedVoucherChars, "createVouchers");
    p.comment = readComment(body);
    return p;
}

std::optional<std::int64_t> applicationId(const Json& createVouchers) {
    for (const Json& entry : createVouchers.is_array() ? createVouchers : Json::array()) {
        const Json id = entry.is_object() ? entry.value("application_id", Json()) : Json();
        if (id.is_number_integer()) {
            return id.get<std::int64_t>();
        }
    }
    return std::nullopt;
}

bool sameVouchers(const Json& stored, const std::vector<PaidVoucher>& sent) {
    if (stored.size() != sent.size()) {
        return false;
    }
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (stored[i]["name"] != sent[i].name ||
            std::abs(stored[i]["total"].get<double>() - sent[i].total) > kMoneyTolerance) {
            return false;
        }
    }
    return true;
}

// Each dish discount was computed on its dish's line: the line must still be there with the
// same quantity. An application that did not record them (older data) is not trusted.
bool sameDishQuantities(const Row& application, std::size_t column,
                        const std::map<std::int64_t, std::int64_t>& counts) {
    if (application.isNull(column)) {
        return false;
    }
    const Json quantities = Json::parse(application.text(column));
    for (const auto& [dish, quantity] : quantities.items()) {
        const auto line = counts.find(std::stoll(dish));
        if (line == counts.end() || line->second != quantity.get<std::int64_t>()) {
            return false;
        }
    }
    return true;
}

// The vouchers paid with must be those of a discount application of this order made on the
// bill as it is now, whose points and coupons are still there to spend.
Spending spending(Database& db, const Payment& p, double total,
                  const std::map<std::int64_t, std::int64_t>& counts) {
    Spending s;
    if (p.vouchers.empty()) {
        return s;
    }
    const auto id = applicationId(p.createVouchers);
    const auto rows = id ? db.query("SELECT customer_id, points, coupon_ids, total_order, "
                                    "vouchers, dish_quantities FROM discount_applications "
                                    "WHERE id = ? AND order_id = ?",
                                    {*id, p.orderId})
                         : std::vector<Row>{};
    if (rows.empty() || !sameVouchers(Json::parse(rows.front().text(4)), p.vouchers) ||
        std::abs(rows.front().real(3) - total) > kMoneyTolerance ||
        !sameDishQuantities(rows.front(), 5, counts)) {
        throw HttpError(409, kDiscountsChanged);
    }
    const Row& r = rows.front();
    if (!r.isNull(0)) {
        s.customerId = r.integer(0);
    }
    s.points = r.integer(1);
    s.couponIds = Json::parse(r.text(2));
    if (s.points > 0 &&
        db.query("SELECT 1 FROM customers WHERE id = ? AND coalesce(point, 0) >= ?",
                 {s.customerId ? SqlValue(*s.customerId) : SqlValue(nullptr), s.points})
            .empty()) {
        throw HttpError(409, "Khách hàng không còn đủ điểm tích luỹ");
    }
    for (const Json& coupon : s.couponIds) {
        if (db.query("SELECT 1 FROM coupons WHERE id = ? AND held_by = ? AND used_by IS NULL",
                     {coupon.get<std::string>(), p.orderId})
                .empty()) {
            throw HttpError(409, kDiscountsChanged);
        }
    }
    return s;
}

std::string tableName(Database& db, std::int64_t orderId) {
    const auto rows = db.query("SELECT group_concat(name, ',') FROM (SELECT t.name FROM "
                               "order_tables ot JOIN dining_tables t ON t.id = ot.table_id "
                               "WHERE ot.order_id = ? ORDER BY t.id)",
                               {orderId});
    return rows.empty() || rows.front().isNull(0) ? "" : rows.front().text(0);
}

Json linesJson(const std::vector<BillLine>& lines) {
    Json list = Json::array();
    for (const BillLine& l : lines) {
        list.push_back({{"id", l.dishId},
                        {"name", l.name},
                        {"price", l.unitPrice},
                        {"count", l.quantity},
                        {"unit", l.unit},
                        {"total", l.total()}});
    }
    return list;
}

Json vouchersJson(const std::vector<PaidVoucher>& vouchers) {
    Json list = Json::array();
    for (const PaidVoucher& v : vouchers) {
        list.push_back({{"name", v.name}, {"total", v.total}});
    }
    return list;
}

void record(Database& db, std::int64_t waiterId, const Payment& p, const Spending& s,
            const PaidBill& bill) {
    db.run("INSERT INTO payments(order_id, paid_at, waiter_id, customer_id, points_used, "
           "total_order, total_discount, amount_paid, lines, vouchers, create_vouchers, comment) "
           "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {p.orderId, nowTimestamp(), waiterId,
            s.customerId ? SqlValue(*s.customerId) : SqlValue(nullptr), s.points, bill.totalOrder,
            bill.totalDiscount, bill.toPay, linesJson(bill.lines).dump(),
            vouchersJson(p.vouchers).dump(), p.createVouchers.dump(), p.comment.dump()});
    db.run("UPDATE orders SET open = 0 WHERE id = ?", {p.orderId});
    db.run("DELETE FROM order_tables WHERE order_id = ?", {p.orderId});
    if (s.customerId && s.points > 0) {
        db.run("UPDATE customers SET point = point - ? WHERE id = ?", {s.points, *s.customerId});
    }
    for (const Json& coupon : s.couponIds) {
        db.run("UPDATE coupons SET used_by = ?1, held_by = NULL WHERE id = ?2 AND held_by = ?1",
               {p.orderId, coupon.get<std::string>()});
    }
    // Coupons held but not paid with go back to be used another time.
    db.run("UPDATE coupons SET held_by = NULL WHERE held_by = ?", {p.orderId});
}

// Records the payment and answers the bill to print; under a key the bill is kept until every
// printer took it, so the payment pressed again prints it where it is missing.
std::string pay(ServerContext& ctx, std::int64_t waiterId, const Payment& p, const std::string& key,
                const std::string& digest) {
    Database& db = ctx.db;
    requireOpenOrder(db, p.orderId);
    PaidBill bill;
    bill.lines = orderBill(db, p.orderId);
    if (bill.lines.empty()) {
        throw HttpError(409, "Hoá đơn chưa có món nào");
    }
    std::map<std::int64_t, std::int64_t> counts;
    for (const BillLine& line : bill.lines) {
        counts[line.dishId] += line.quantity;
    }
    if (counts != p.counts) {
        throw HttpError(409, "Hoá đơn đã thay đổi, vui lòng tải lại hoá đơn");
    }
    bill.totalOrder = billTotal(bill.lines);
    const Spending spent = spending(db, p, bill.totalOrder, counts);
    bill.vouchers = p.vouchers;
    for (const PaidVoucher& v : p.vouchers) {
        bill.totalDiscount += v.total;
    }
    bill.toPay = bill.totalOrder - bill.totalDiscount;
    bill.restaurant = restaurantJson(ctx).value("name", std::string());
    bill.table = tableName(db, p.orderId);
    bill.orderCode = db.query("SELECT code FROM orders WHERE id = ?", {p.orderId}).front().text(0);
    bill.comment = p.comment;
    record(db, waiterId, p, spent, bill);
    const std::string text = formatBill(bill);
    if (!key.empty()) {
        db.run("INSERT INTO unprinted_bills(key, order_id, request_digest, bill) "
               "VALUES(?, ?, ?, ?)",
               {key, p.orderId, digest, text});
    }
    return text;
}

// The bill of a payment recorded under `key` that some printer has not taken yet.
std::optional<std::string> unprintedBill(Database& db, const std::string& key,
                                         const std::string& digest) {
    if (key.empty()) {
        return std::nullopt;
    }
    const auto rows =
        db.query("SELECT request_digest, bill FROM unprinted_bills WHERE key = ?", {key});
    if (rows.empty()) {
        return std::nullopt;
    }
    if (rows.front().text(0) != digest) {
        throw HttpError(422, "Idempotency-Key đã dùng cho yêu cầu khác");
    }
    return rows.front().text(1);
}

// The payment is committed before any printer is spoken to, so a printer that hangs holds up
// only this request. Body 1 once every bill printer has the bill, else 0.
void payRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::int64_t waiterId = requireWaiter(ctx.db, req);
    Json body = parseJsonBody(req);
    const Payment payment = readPayment(body);
    const std::string key = idempotencyKey(ctx, req);
    // The printers are where the bill goes, not what is paid: pressed again after a printer
    // came back at another address, it is the same payment.
    body.erase("infoPrint");
    const std::string digest = jsonDigest(body);
    std::string bill;
    {
        Transaction tx(ctx.db);
        if (sendKeptAnswer(ctx.db, key, kRoute, digest, res)) {
            return;
        }
        const auto unprinted = unprintedBill(ctx.db, key, digest);
        bill = unprinted ? *unprinted : pay(ctx, waiterId, payment, key, digest);
        tx.commit();
    }
    PrintedTickets done(ctx.db, key);
    bool printed = true;
    for (const Printer& printer : payment.billPrinters) {
        printed =
            printOnce(done, printer.ip, printer.port, "bill", bill, ctx.printerTimeout) && printed;
    }
    if (printed) {
        Transaction tx(ctx.db);
        ctx.db.run("DELETE FROM unprinted_bills WHERE key = ?", {key});
        keepAnswer(ctx.db, key, kRoute, digest, Json(1));
        tx.commit();
    }
    sendJson(res, Json(printed ? 1 : 0));
}

} // namespace

void registerPaymentRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post(apiRoute("/v1/in-bill-tmp"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    payRoute(ctx, req, res);
                }));
}

} // namespace demo
