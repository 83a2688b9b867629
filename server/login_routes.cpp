#include "login_routes.h"

#include "attempt_limit.h"
#include "auth.h"
#include "body_limit.h"
#include "credentials.h"
#include "http_util.h"
#include "request_fields.h"
#include "restaurant_info.h"
#include "row_json.h"

#include <memory>

namespace demo {

namespace {

constexpr std::int64_t kWaiterRole = 5;

Json waiterJson(const Row& w, const ServerContext& ctx) {
    return {{"id", w.integer(0)},
            {"name", w.text(1)},
            {"email", textOrNull(w, 2)},
            {"phone", textOrNull(w, 4)},
            {"username", textOrNull(w, 3)},
            {"image", ctx.origin() + "/images/waiters/" + std::to_string(w.integer(0)) + ".png"},
            {"address", textOrNull(w, 5)},
            {"status", integerOrNull(w, 8)},
            {"applied", integerOrNull(w, 9)},
            {"myrole", textOrNull(w, 10)},
            {"mystatus", textOrNull(w, 11)}};
}

void login(ServerContext& ctx, AttemptLimit& limit, const httplib::Request& req,
           httplib::Response& res) {
    const Json body = parseJsonBody(req);
    limit.check(req.remote_addr);
    const auto login = body.value("email", std::string());
    const auto password = body.value("password", std::string());
    const auto rows = ctx.db.query(
        "SELECT id, name, email, username, phone, address, salt, password_hash, status, applied, "
        "myrole, mystatus FROM waiters WHERE lower(email) = lower(?1) OR username = ?1",
        {login});
    // Hash even for an unknown name, so the answer time does not tell which names exist.
    static const PasswordHash unknown = hashPassword("unknown");
    const PasswordHash stored =
        rows.empty() ? unknown : PasswordHash{rows.front().text(6), rows.front().text(7)};
    const bool passwordOk = verifyPassword(password, stored);
    if (rows.empty() || !passwordOk || integerField(body, "role") != kWaiterRole) {
        limit.failed(req.remote_addr);
        throw HttpError(401, "Tài khoản hoặc mật khẩu không chính xác");
    }
    const Row& waiter = rows.front();
    sendJson(res, {{"status", 200},
                   {"message", "Đăng nhập thành công"},
                   {"data", waiterJson(waiter, ctx)},
                   {"token", issueToken(ctx.db, waiter.integer(0), ctx.signIn.tokenLifetime)},
                   {"restaurant", restaurantJson(ctx)},
                   {"waiter_id", waiter.integer(0)}});
}

// The staff access code has only a few digits: wrong tries are limited.
void checkCode(ServerContext& ctx, AttemptLimit& limit, const httplib::Request& req,
               httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const auto it = body.find("code");
    if (it == body.end() || !it->is_string()) {
        throw HttpError(400, "Thiếu mã xác thực");
    }
    limit.check(req.remote_addr);
    const auto expected = setting(ctx.db, "access_code");
    const bool ok = expected && !expected->empty() && sameSecret(it->get<std::string>(), *expected);
    if (!ok) {
        limit.failed(req.remote_addr);
    }
    sendJson(res, {{"data", {{"checkCode", ok}, {"appCheck", "waiter"}}}});
}

void logout(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    revokeToken(ctx.db, req);
    sendJson(res, {{"status", 200}, {"message", "Đăng xuất thành công"}});
}

} // namespace

void registerLoginRoutes(httplib::Server& server, ServerContext& ctx) {
    const auto logins =
        std::make_shared<AttemptLimit>(ctx.signIn.attempts, ctx.signIn.attemptWindow);
    const auto codes =
        std::make_shared<AttemptLimit>(ctx.signIn.attempts, ctx.signIn.attemptWindow);
    server.Post(apiRoute("/v1/login"),
                limitBody([&ctx, logins](const httplib::Request& req, httplib::Response& res) {
                    login(ctx, *logins, req, res);
                }));
    server.Post(apiRoute("/v1/qr-code"),
                limitBody([&ctx, codes](const httplib::Request& req, httplib::Response& res) {
                    checkCode(ctx, *codes, req, res);
                }));
    server.Post(apiRoute("/v1/logout"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    logout(ctx, req, res);
                }));
}

} // namespace demo
