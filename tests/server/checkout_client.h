#pragma once

#include "demo_process.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Talks the app's checkout requests to a demo server: orders with dishes on their bill,
// customers, coupons, discount applications and payments.
class CheckoutClient {
public:
    explicit CheckoutClient(DemoServer& server);
    bool loggedIn() const { return !token_.empty(); }
    const std::string& token() const { return token_; }

    // A new order on `table` with (dish id, count) sent to the kitchen; 0 when refused.
    std::int64_t openOrder(int table, const std::vector<std::pair<int, int>>& dishes);
    Json billLines(std::int64_t orderId);
    // Cancels an unpaid order, which frees its table and ends its coupon holds.
    Answer cancelOrder(std::int64_t orderId);

    Answer findCustomer(const std::string& phone, std::int64_t orderId, const Json& restaurant = 1);
    Answer coupons(const std::string& code, std::int64_t orderId);
    Answer release(const std::string& couponId, std::int64_t orderId);
    // The coupons of a code as the app then holds them; empty when none is offered.
    Json holdCoupons(const std::string& code, std::int64_t orderId);
    // The body "Áp dụng" sends for the order's current bill: `pointMoney` 0 sends the empty
    // points text.
    Json applyBody(std::int64_t orderId, const std::string& phone, const Json& policies,
                   const Json& coupons, std::int64_t pointMoney);
    Answer apply(const Json& body);
    Answer apply(std::int64_t orderId, const std::string& phone, const Json& policies,
                 const Json& coupons, std::int64_t pointMoney);
    Json policy(const std::string& phone, const std::string& policyId, std::int64_t orderId);

    // The payment body as the app builds it from the bill and the last application.
    Json paymentBody(std::int64_t orderId, const Json& printers, const Json& vouchers,
                     const Json& createVouchers, const Json& comment);
    Answer pay(const Json& body, const std::string& idempotencyKey = {});

private:
    DemoServer& server_;
    std::string token_;
};

Json billPrinter(int port);
