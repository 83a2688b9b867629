/*
 * Puts the checkout's answers in front of the kitchen's request handler and builds the JSON bodies
 * they carry. A request takes the next scripted answer for its path, then that path's default,
 * then whatever the kitchen answers. install() clears both maps, so a test scripts its answers
 * after calling it, and uninstall() ends the test.
 */
#pragma once

// The kitchen's server, printers and cloud log (KitchenFixture) plus the checkout's server
// calls, answered by path; the pinger says the network is usable; a scripted dialog service.

#include "await.h"
#include "core/services/local_network_service.h"
#include "fixed_pinger.h"
#include "kitchen_fixture.h"
#include "ui/pages/checkout/checkout_view_model.h"
#include "ui/pages/home/home_notifier.h"

#include <map>

// The handler set by install() captures this, so the fixture must stay alive and at the same
// address while requests can arrive.
struct CheckoutFixture {
    using Answer = FakeTransport::Answer;

    KitchenFixture kitchen;
    std::unique_ptr<FakeDialogService> dialogs;
    std::shared_ptr<FixedPinger> pinger;
    // Per path ending: scripted answers first, then the default (404 when there is none).
    std::map<QString, std::deque<Answer>> scripted;
    std::map<QString, Answer> defaults;
    // Id 41 is also the one that bill() writes and the kitchen lists as open, so these must change
    // together.
    const OrderModel order{41, QStringLiteral("A3"), QStringLiteral("DH000041")};

    static inline const QString billPath = QStringLiteral("/v1/orders-for-table");
    static inline const QString promotionPath = QStringLiteral("/v1/mock-api-promotion");
    static inline const QString customerPath = QStringLiteral("/v1/mock-api-customer");
    // Matching by ending still keeps this apart from blockCouponPath, because the leading /v1/ has
    // to match as well.
    static inline const QString couponPath = QStringLiteral("/v1/mock-api-coupon");
    static inline const QString blockCouponPath = QStringLiteral("/v1/mock-api-block-coupon");
    static inline const QString policyPath = QStringLiteral("/v1/mock-api-policy");

    void install() {
        kitchen.install();
        dialogs = std::make_unique<FakeDialogService>();
        pinger = std::make_shared<FixedPinger>();
        LocalNetworkService::setPinger(pinger);
        scripted.clear();
        defaults.clear();
        // This default hides the kitchen's own bill, so sendings the kitchen accepts do not change
        // what the checkout reads.
        answer(billPath, 200, bill({line(10, 2, 120), line(11, 1, 45)}));
        // Copied before the member is overwritten; calling the member from the new handler would
        // recurse without end.
        auto kitchenHandler = kitchen.rest->handler;
        kitchen.rest->handler = [this, kitchenHandler](const HttpRequest& request) -> Answer {
            // The query is cut off because endsWith() would miss /v1/orders-for-table?id=41.
            const QString path = request.url.section(QLatin1Char('?'), 0, 0);
            std::optional<Answer> next;
            for (auto& [ending, queue] : scripted) {
                if (path.endsWith(ending) && !queue.empty()) {
                    next = queue.front();
                    queue.pop_front();
                    break;
                }
            }
            // An answer already taken from a queue wins, because next is then set.
            for (const auto& [ending, fallback] : defaults)
                if (!next && path.endsWith(ending))
                    next = fallback;
            return next ? *next : kitchenHandler(request);
        };
        // Has to follow kitchen.install(), whose resetDevice() clears the shared registry.
        homeProvider().changeOrderSelect(order);
    }

    void uninstall() {
        dialogs.reset();
        LocalNetworkService::setPinger(nullptr);
        KitchenFixture::uninstall();
    }

    // The default answer of a path.
    void answer(const QString& path, int status, const rec::Json& body) {
        // Replaces an earlier default, including the bill from install(), while queued answers
        // still go first.
        defaults[path] = FakeTransport::reply(status, QByteArray::fromStdString(body.dump()));
    }
    // One answer before the default.
    void answerOnce(const QString& path, Answer next) { scripted[path].push_back(next); }

    QList<HttpRequest> requestsTo(const QString& path) const { return kitchen.requestsTo(path); }
    // Gives null JSON when nothing was sent to the path.
    rec::Json lastBody(const QString& path) const {
        const auto requests = requestsTo(path);
        return requests.isEmpty() ? rec::Json() : rec::parse(requests.last().body);
    }

    // The unit price is fixed and the total is taken as given: line(10, 2, 120) has a
    // total_ordered of 120, not 2 times 60000.
    static rec::Json line(int id, int quantity, double total, int cancel = 0) {
        return {{"id", id},
                {"quantity", quantity},
                {"unit_price", "60000.00"},
                {"name", "Món"},
                {"unit", "phần"},
                {"tax", 0},
                {"total_ordered", total},
                {"quantity_cancel", cancel},
                {"printer_type", 2}};
    }
    // Lists are built explicitly: a one-element brace list would be the element itself.
    static rec::Json list(const std::vector<rec::Json>& items) { return rec::Json(items); }
    static rec::Json bill(const std::vector<rec::Json>& lines) {
        rec::Json order{{"id", 41}, {"order_item", list(lines)}};
        return {{"status", 200}, {"data", list({order})}};
    }
    // Without a value, point and exchange are left out entirely, whereas entry() keeps the key and
    // writes null.
    static rec::Json customer(const QString& phone, std::optional<int> point,
                              std::optional<int> exchange) {
        rec::Json c{{"id", 55},
                    {"name", "Lê Thu"},
                    {"phoneNumber", phone.toStdString()},
                    {"dob", "2001-02-03"},
                    {"level", "Vàng"}};
        if (point)
            c["point"] = *point;
        if (exchange)
            c["exchange"] = *exchange;
        return c;
    }
    static rec::Json policy(const char* id, const char* name,
                            const std::vector<rec::Json>& entries) {
        return {{"id", id}, {"name", name}, {"type", 3}, {"discount", list(entries)}};
    }
    static rec::Json entry(std::optional<const char*> productId, std::optional<const char*> name,
                           int type, int amount) {
        return {{"id", productId ? rec::Json(*productId) : rec::Json()},
                {"name", name ? rec::Json(*name) : rec::Json()},
                {"type", type},
                {"amount", amount}};
    }
    // The outer data is an object holding status, customer and an inner data list with the
    // policies.
    static rec::Json found(const rec::Json& customerJson, const std::vector<rec::Json>& policies) {
        return {{"data", {{"status", 200}, {"customer", customerJson}, {"data", list(policies)}}}};
    }
    static rec::Json coupons(const std::vector<rec::Json>& found) {
        return {{"data", {{"status", 200}, {"data", list(found)}}}};
    }
    // The second argument becomes dataCreateVouchers, which is [1, 2] unless a test passes its
    // own.
    static rec::Json granted(const std::vector<rec::Json>& vouchers,
                             const rec::Json& create = rec::Json::array({1, 2})) {
        return {
            {"data", {{"status", 200}, {"data", list(vouchers)}, {"dataCreateVouchers", create}}}};
    }
    static rec::Json voucher(const char* name, double total) {
        return {{"name", name}, {"total", total}};
    }
};
