#include "discount_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "http_util.h"
#include "loyalty_store.h"
#include "order_bill.h"
#include "request_fields.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Totals sent by the app are reals computed from the same decimal prices.
constexpr double kTotalTolerance = 0.5;

struct Request {
    std::vector<std::string> couponIds;
    std::optional<std::string> policyId;
    std::optional<std::int64_t> pointMoney;
    std::int64_t orderId = 0;
    std::string phone;
    std::int64_t restaurantId = 0;
    double totalOrder = 0;
};

// The held coupons and the chosen policy are lists of objects with a text "id"; everything
// else in them is the app's copy and is not trusted.
std::vector<std::string> offerIds(const Json& list, const char* key) {
    if (!list.is_array()) {
        throw HttpError(400, std::string("Trường ") + key + " phải là danh sách");
    }
    std::vector<std::string> ids;
    for (const Json& offer : list) {
        const std::string id = textField(offer, "id");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::optional<std::int64_t> pointMoney(const Json& entry) {
    if (entry.is_null()) {
        return std::nullopt;
    }
    const Json discount = entry.is_object() ? entry.value("discount", Json()) : Json();
    if (!discount.is_array() || discount.size() != 1) {
        throw HttpError(400, "Sai dữ liệu điểm tích luỹ");
    }
    const std::int64_t amount = integerField(discount.front(), "amount");
    if (amount < 0) {
        throw HttpError(400, "Sai dữ liệu điểm tích luỹ");
    }
    return amount;
}

Request readRequest(const Json& body) {
    Request r;
    r.couponIds = offerIds(embeddedJsonField(body, "list_coupon"), "list_coupon");
    const auto policies =
        offerIds(embeddedJsonField(body, "list_customer_policy"), "list_customer_policy");
    if (policies.size() > 1) {
        throw HttpError(400, "Chỉ được chọn một chính sách");
    }
    if (!policies.empty()) {
        r.policyId = policies.front();
    }
    const Json food = embeddedJsonField(body, "list_food");
    if (!food.is_array()) {
        throw HttpError(400, "Trường list_food phải là danh sách");
    }
    for (const Json& line : food) {
        integerField(line, "id", 1, kMaxId);
    }
    r.pointMoney = pointMoney(embeddedJsonField(body, "point_use", true));
    r.orderId = integerField(body, "order_id", 1, kMaxId);
    r.phone = textField(body, "phone");
    r.restaurantId = integerField(body, "restaurant_id", 0, kMaxId);
    r.totalOrder = *amountField(body, "total_order", Amount::total);
    return r;
}

std::string target(const DiscountEntry& entry) {
    return entry.dishName.value_or("Tổng bill");
}

std::int64_t quantityOf(const std::vector<BillLine>& lines, const std::string& dishId) {
    std::int64_t quantity = 0;
    for (const BillLine& line : lines) {
        quantity += std::to_string(line.dishId) == dishId ? line.quantity : 0;
    }
    return quantity;
}

struct Source {
    std::string kind; // "policy", "coupon" or "point"
    std::string id;
    std::string label;
};

Json applyPolicies(Database& db, const Request& r) {
    requireOpenOrder(db, r.orderId);
    const std::vector<BillLine> lines = orderBill(db, r.orderId);
    const double total = billTotal(lines);
    if (std::abs(total - r.totalOrder) > kTotalTolerance) {
        throw HttpError(409, "Hoá đơn đã thay đổi, vui lòng tải lại hoá đơn");
    }
    std::optional<Customer> customer;
    if (!r.phone.empty()) {
        customer = findCustomer(db, r.restaurantId, r.phone);
        if (!customer) {
            throw HttpError(404, "Không tìm thấy khách hàng");
        }
    }
    if ((r.policyId || r.pointMoney) && !customer) {
        throw HttpError(400, "Chưa có khách hàng");
    }

    std::vector<Source> sources;
    std::vector<DiscountSource> discounts;
    if (r.policyId) {
        const auto offered = policiesFor(db, r.restaurantId, *customer);
        const auto policy = std::find_if(offered.begin(), offered.end(),
                                         [&](const Offer& o) { return o.id == *r.policyId; });
        if (policy == offered.end()) {
            throw HttpError(409, "Chính sách không áp dụng cho khách hàng này");
        }
        sources.push_back({"policy", policy->id, policy->name});
        discounts.push_back({policy->entries});
    }
    for (const std::string& id : r.couponIds) {
        const auto coupon = couponById(db, id);
        if (!coupon) {
            throw HttpError(404, "Không tìm thấy mã giảm giá " + id);
        }
        if (coupon->usedBy) {
            throw HttpError(409, "Mã giảm giá " + coupon->offer.name + " đã được sử dụng");
        }
        if (heldElsewhere(db, *coupon, r.orderId)) {
            throw HttpError(409, "Mã giảm giá " + coupon->offer.name + " đang dùng cho đơn khác");
        }
        db.run("UPDATE coupons SET held_by = ? WHERE id = ?", {r.orderId, id});
        sources.push_back({"coupon", id, "Mã " + coupon->offer.name});
        discounts.push_back({coupon->offer.entries});
    }
    // Points pay for what the policy and coupons leave, at most what the customer has.
    if (r.pointMoney && *r.pointMoney > 0) {
        const std::int64_t available = customer->points() * customer->pointValue();
        sources.push_back({"point", std::to_string(customer->id), ""});
        discounts.push_back(
            {{{std::nullopt, std::nullopt, 0, std::min(*r.pointMoney, available)}}});
    }

    std::int64_t pointsUsed = 0;
    Json dishQuantities = Json::object(); // of the lines a dish discount was computed on
    Json vouchers = Json::array();
    Json granted = Json::array();
    Json couponIds = Json::array();
    for (const Grant& g : grantDiscounts(lines, discounts)) {
        const Source& source = sources[g.source];
        const DiscountEntry& entry = discounts[g.source].entries[g.entry];
        std::string name = source.label + " - " + target(entry);
        if (entry.dishId) {
            dishQuantities[*entry.dishId] = quantityOf(lines, *entry.dishId);
        }
        Json detail = {{"source", source.kind}, {"id", source.id}};
        if (source.kind == "point") {
            pointsUsed = static_cast<std::int64_t>(
                std::ceil(g.total / static_cast<double>(customer->pointValue())));
            name = "Dùng " + std::to_string(pointsUsed) + " điểm tích luỹ";
            detail["point"] = pointsUsed;
        } else if (source.kind == "coupon" &&
                   std::find(couponIds.begin(), couponIds.end(), source.id) == couponIds.end()) {
            couponIds.push_back(source.id);
        }
        vouchers.push_back({{"name", name}, {"total", g.total}});
        detail["name"] = name;
        detail["total"] = g.total;
        granted.push_back(std::move(detail));
    }
    db.run("INSERT INTO discount_applications(order_id, customer_id, points, coupon_ids, "
           "total_order, vouchers, dish_quantities) VALUES(?, ?, ?, ?, ?, ?, ?)",
           {r.orderId, customer ? SqlValue(customer->id) : SqlValue(nullptr), pointsUsed,
            couponIds.dump(), total, vouchers.dump(), dishQuantities.dump()});
    const std::int64_t applicationId = db.lastInsertId();
    for (Json& detail : granted) {
        detail["application_id"] = applicationId;
    }
    return {{"data",
             {{"status", 200}, {"data", std::move(vouchers)}, {"dataCreateVouchers", granted}}}};
}

void applyRoute(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Request request = readRequest(parseJsonBody(req));
    Transaction tx(ctx.db);
    const Json answer = applyPolicies(ctx.db, request);
    tx.commit();
    sendJson(res, answer);
}

} // namespace

void registerDiscountRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post(apiRoute("/v1/mock-api-policy"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    applyRoute(ctx, req, res);
                }));
}

} // namespace demo
