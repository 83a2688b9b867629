#include "push_routes.h"

#include "body_limit.h"
#include "credentials.h"
#include "firestore_value.h"
#include "http_util.h"

namespace demo {

namespace {

// The push service answers a missing or wrong server key with a plain 401.
bool authorised(const ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (sameSecret(req.get_header_value("Authorization"), "key=" + ctx.keys.push)) {
        return true;
    }
    res.status = 401;
    res.set_content("Unauthorized", "text/plain");
    return false;
}

void send(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const Json body = parseJsonBody(req);
    if (!body.contains("to") && !body.contains("registration_ids")) {
        throw HttpError(400, "Missing \"to\"");
    }
    ctx.db.run("INSERT INTO push_messages(received_at, body) VALUES(?, ?)",
               {nowTimestamp(), body.dump()});
    sendJson(res, {{"message_id", ctx.db.lastInsertId()}});
}

void sent(ServerContext& ctx, httplib::Response& res) {
    Json messages = Json::array();
    for (const Row& r :
         ctx.db.query("SELECT id, received_at, body FROM push_messages ORDER BY id")) {
        messages.push_back({{"id", r.integer(0)},
                            {"received_at", r.text(1)},
                            {"message", Json::parse(r.text(2))}});
    }
    sendJson(res, {{"messages", messages}});
}

} // namespace

void registerPushRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post("/fcm/send", limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    if (authorised(ctx, req, res)) {
                        auto guard = ctx.db.lock();
                        send(ctx, req, res);
                    }
                }));
    server.Get("/fcm/sent", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (authorised(ctx, req, res)) {
            sent(ctx, res);
        }
    });
}

} // namespace demo
