#include "loyalty_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "http_util.h"
#include "loyalty_store.h"
#include "order_bill.h"
#include "request_fields.h"

#include <chrono>
#include <cstdio>

namespace demo {

namespace {

constexpr const char* kNewCustomerLevel = "Thành viên";
constexpr std::int64_t kNewCustomerPointValue = 1000;
// Far above a real phone number or name.
constexpr std::size_t kMaxPhoneChars = 20;
constexpr std::size_t kMaxNameChars = 100;

// The customer and coupon answers are wrapped: {"data": {"status": 200, ...}}.
Json wrapped(Json inner) {
    Json data = {{"status", 200}};
    data.update(inner);
    return {{"data", std::move(data)}};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    int used = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3 ||
        used != 10) {
        return false;
    }
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}}
        .ok();
}

std::int64_t restaurantOfDemo(Database& db) {
    const auto rows = db.query("SELECT id FROM restaurant ORDER BY id LIMIT 1");
    if (rows.empty()) {
        throw HttpError(500, "Chưa có nhà hàng");
    }
    return rows.front().integer(0);
}

void findCustomerRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const std::string phone = textField(body, "phone_number");
    const std::int64_t restaurantId = integerField(body, "restaurant_id", 0, kMaxId);
    integerField(body, "order_id", 0, kMaxId);
    auto guard = ctx.db.lock();
    const auto customer = findCustomer(ctx.db, restaurantId, phone);
    if (!customer) {
        sendJson(res, wrapped({{"customer", Json::array()}, {"data", Json::array()}}));
        return;
    }
    Json policies = Json::array();
    for (const Offer& policy : policiesFor(ctx.db, restaurantId, *customer)) {
        policies.push_back(offerJson(policy));
    }
    sendJson(res, wrapped({{"customer", customerJson(*customer)}, {"data", std::move(policies)}}));
}

void createCustomerRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const std::string phone =
        limitedText(trimmed(textField(body, "phone")), kMaxPhoneChars, "phone");
    const std::string familyName =
        limitedText(trimmed(textField(body, "first_name")), kMaxNameChars, "first_name");
    const std::string givenName =
        limitedText(trimmed(textField(body, "last_name")), kMaxNameChars, "last_name");
    const std::string birthday = textField(body, "birthday");
    integerField(body, "order_id", 0, kMaxId);
    if (phone.empty() || familyName.empty() || givenName.empty()) {
        throw HttpError(400, "Thiếu thông tin khách hàng");
    }
    if (!isIsoDate(birthday)) {
        throw HttpError(400, "Ngày sinh không hợp lệ");
    }
    Transaction tx(ctx.db);
    const std::int64_t restaurantId = restaurantOfDemo(ctx.db);
    if (findCustomer(ctx.db, restaurantId, phone)) {
        throw HttpError(409, "Số điện thoại đã được đăng ký");
    }
    ctx.db.run("INSERT INTO customers(restaurant_id, phone, name, dob, point, level, exchange) "
               "VALUES(?, ?, ?, ?, 0, ?, ?)",
               {restaurantId, phone, familyName + " " + givenName, birthday,
                std::string(kNewCustomerLevel), kNewCustomerPointValue});
    const auto created = customerById(ctx.db, ctx.db.lastInsertId());
    tx.commit();
    sendJson(res, wrapped({{"data", customerJson(*created)}}));
}

// Offers the coupons of a code that are neither used nor held by another open order, and
// holds them for this order.
void findCouponRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const std::string code = textField(body, "code");
    const std::int64_t restaurantId = integerField(body, "restaurant", 0, kMaxId);
    const std::int64_t orderId = integerField(body, "order_id", 1, kMaxId);
    Transaction tx(ctx.db);
    requireOpenOrder(ctx.db, orderId);
    Json offered = Json::array();
    for (const Coupon& coupon : couponsByCode(ctx.db, restaurantId, code)) {
        if (coupon.usedBy || heldElsewhere(ctx.db, coupon, orderId)) {
            continue;
        }
        ctx.db.run("UPDATE coupons SET held_by = ? WHERE id = ?", {orderId, coupon.offer.id});
        offered.push_back(offerJson(coupon.offer));
    }
    tx.commit();
    sendJson(res, wrapped({{"data", std::move(offered)}}));
}

// Releasing a coupon this order does not hold changes nothing and succeeds, so the app can
// always drop it.
void releaseCouponRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const std::string id = textField(body, "id");
    const std::int64_t orderId = integerField(body, "order_id", 1, kMaxId);
    Transaction tx(ctx.db);
    const auto coupon = couponById(ctx.db, id);
    if (!coupon) {
        throw HttpError(404, "Không tìm thấy mã giảm giá");
    }
    if (coupon->usedBy) {
        throw HttpError(409, "Mã giảm giá đã được sử dụng");
    }
    ctx.db.run("UPDATE coupons SET held_by = NULL WHERE id = ? AND held_by = ?", {id, orderId});
    tx.commit();
    sendJson(res, {{"status", 200}, {"message", "Đã bỏ giữ mã giảm giá"}});
}

} // namespace

void registerLoyaltyRoutes(httplib::Server& server, ServerContext& ctx) {
    const auto route = [&](const char* path, auto handler) {
        server.Post(apiRoute(path),
                    limitBody([&ctx, handler](const httplib::Request& req, httplib::Response& res) {
                        handler(ctx, req, res);
                    }));
    };
    route("/v1/mock-api-promotion", findCustomerRoute);
    route("/v1/mock-api-customer", createCustomerRoute);
    route("/v1/mock-api-coupon", findCouponRoute);
    route("/v1/mock-api-block-coupon", releaseCouponRoute);
}

} // namespace demo
