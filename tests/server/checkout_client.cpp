/*
 * Gives server tests short calls for the path from an open order to its payment: open and fill an
 * order, look up a customer, hold coupons, apply discounts and pay. Each request carries the token
 * obtained at construction. Some methods return the raw answer so a test can check a refusal,
 * while others unwrap the useful part of the JSON. The bodies for discounts and payment are built
 * from the bill as the server reports it at that moment, so the dishes must be ordered first.
 */
#include "checkout_client.h"

// Logs in once right here, so the server must already be running.
CheckoutClient::CheckoutClient(DemoServer& server)
    : server_(server)
    , token_(server.login()) {}

// Works in two requests: order id 0 asks for a new order, then the dishes are sent to the id that
// came back. Returns 0 if either is refused; after a refused second request the order itself
// already exists.
std::int64_t CheckoutClient::openOrder(int table, const std::vector<std::pair<int, int>>& dishes) {
    const Answer created =
        server_.post("/api/v1/make-dine-in-orders",
                     {{"order_id", 0}, {"table_id", "[" + std::to_string(table) + "]"}}, token_);
    if (created.status != 200) {
        return 0;
    }
    const std::int64_t id = created.json["order_id"].get<std::int64_t>();
    // The endpoint takes the items as JSON text inside the JSON body, hence dump() below. The
    // table list is text too: table 5 is sent as "[5]".
    Json items = Json::array();
    for (const auto& [dish, count] : dishes) {
        items.push_back({{"menuItem_id", dish}, {"quantity", count}});
    }
    // With no dishes the second request is skipped, which gives a test an open order with an empty
    // bill.
    if (!dishes.empty() &&
        server_.post("/api/v1/confirm-orders", {{"order_id", id}, {"items", items.dump()}}, token_)
                .status != 200) {
        return 0;
    }
    return id;
}

// Returns the lines of the first entry in the data, or a null Json on a refusal or when there is
// no data. Looping over null does nothing, so callers need no check of their own.
Json CheckoutClient::billLines(std::int64_t orderId) {
    const Answer a =
        server_.get("/api/v1/orders-for-table?order_id=" + std::to_string(orderId), token_);
    return a.status == 200 && a.json.contains("data") ? a.json["data"][0]["order_item"] : Json();
}

// Uses the same endpoint as opening: an existing id with an empty table list cancels the order.
Answer CheckoutClient::cancelOrder(std::int64_t orderId) {
    return server_.post("/api/v1/make-dine-in-orders", {{"order_id", orderId}, {"table_id", "[]"}},
                        token_);
}

// The restaurant is passed as Json, so a test can vary its type as well as its value.
Answer CheckoutClient::findCustomer(const std::string& phone, std::int64_t orderId,
                                    const Json& restaurant) {
    return server_.post(
        "/api/v1/mock-api-promotion",
        {{"phone_number", phone}, {"restaurant_id", restaurant}, {"order_id", orderId}}, token_);
}

Answer CheckoutClient::coupons(const std::string& code, std::int64_t orderId) {
    return server_.post("/api/v1/mock-api-coupon",
                        {{"code", code}, {"restaurant", 1}, {"order_id", orderId}}, token_);
}

Answer CheckoutClient::release(const std::string& couponId, std::int64_t orderId) {
    return server_.post("/api/v1/mock-api-block-coupon", {{"id", couponId}, {"order_id", orderId}},
                        token_);
}

// Unwraps the held coupons for use in applyBody(); null on a refusal. Call coupons() instead when
// the status or message matters.
Json CheckoutClient::holdCoupons(const std::string& code, std::int64_t orderId) {
    const Answer a = coupons(code, orderId);
    return a.status == 200 ? a.json["data"]["data"] : Json();
}

Json CheckoutClient::applyBody(std::int64_t orderId, const std::string& phone, const Json& policies,
                               const Json& coupons, std::int64_t pointMoney) {
    const Json lines = billLines(orderId);
    // Summed from the bill's own lines, so it agrees with the list_food sent beside it; a bill
    // without lines gives 0.
    double total = 0.0;
    for (const auto& line : lines) {
        total += line["total_ordered"].get<double>();
    }
    // Below 1 the field is an empty string, meaning no points. Otherwise it is an object written
    // as text: 50000 ends up as the amount of its discount entry.
    const Json points =
        pointMoney < 1
            ? Json("")
            : Json(Json{
                  {"id", "pointuse"},
                  {"name", "POINTUSE"},
                  {"type", 16},
                  {"discount",
                   {{{"id", nullptr}, {"name", nullptr}, {"type", 2}, {"amount", pointMoney}}}}}
                       .dump());
    return {{"list_coupon", coupons.dump()},
            {"list_customer_policy", policies.dump()},
            {"list_food", lines.dump()},
            {"point_use", points},
            {"order_id", orderId},
            {"phone", phone},
            {"restaurant_id", 1},
            {"total_order", total}};
}

// Takes a finished body, so a test can build one with applyBody(), alter a field and send the
// result.
Answer CheckoutClient::apply(const Json& body) {
    return server_.post("/api/v1/mock-api-policy", body, token_);
}

Answer CheckoutClient::apply(std::int64_t orderId, const std::string& phone, const Json& policies,
                             const Json& coupons, std::int64_t pointMoney) {
    return apply(applyBody(orderId, phone, policies, coupons, pointMoney));
}

// Looks the customer up again on each call and returns the first policy with this id, or null if
// none matches. It expects the lookup to succeed, as it reads the data without checking the
// status.
Json CheckoutClient::policy(const std::string& phone, const std::string& policyId,
                            std::int64_t orderId) {
    const Answer a = findCustomer(phone, orderId);
    for (const auto& p : a.json["data"]["data"]) {
        if (p["id"] == policyId) {
            return p;
        }
    }
    return Json();
}

// Reads the bill anew and renames its fields for the payment: unit_price becomes price and
// quantity becomes count. Unlike in applyBody(), the lists are nested as JSON, not as text.
Json CheckoutClient::paymentBody(std::int64_t orderId, const Json& printers, const Json& vouchers,
                                 const Json& createVouchers, const Json& comment) {
    Json items = Json::array();
    for (const auto& line : billLines(orderId)) {
        items.push_back({{"id", line["id"]},
                         {"name", line["name"]},
                         {"price", line["unit_price"]},
                         {"dollarSign", "vnđ"},
                         {"count", line["quantity"]},
                         {"unit", line["unit"]},
                         {"tax", line["tax"]},
                         {"printer_type", line["printer_type"]}});
    }
    return {{"restaurant", {{"id", 1}, {"name", "Nhà hàng Mirelo Demo"}}},
            {"order", {{"code", "DH"}, {"table_name", "A1"}}},
            {"infoPrint", printers},
            {"orderLineItems", items},
            {"vouchers", vouchers},
            {"createVouchers", createVouchers},
            {"comment", comment},
            {"order_id", orderId}};
}

// Body and key both come from the caller, so a test can repeat a payment exactly or change just
// one of them.
Answer CheckoutClient::pay(const Json& body, const std::string& idempotencyKey) {
    return server_.post("/api/v1/in-bill-tmp", body, token_, idempotencyKey);
}

// Describes a printer on the loopback address, so only the port tells one test printer from
// another.
Json billPrinter(int port) {
    return {{"ip", "127.0.0.1"}, {"port", port}, {"type", 1}};
}
