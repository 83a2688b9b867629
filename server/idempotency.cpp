#include "idempotency.h"

#include "credentials.h"
#include "http_util.h"

namespace demo {

namespace {

constexpr const char* kHeader = "Idempotency-Key";
constexpr std::size_t kMaxKeyChars = 200;

// The one place that decides whether the key is looked at at all.
std::string sentKey(const ServerContext& ctx, const httplib::Request& req) {
    return ctx.idempotency == IdempotencyKeys::ignored ? std::string()
                                                       : req.get_header_value(kHeader);
}

} // namespace

std::string idempotencyKey(const ServerContext& ctx, const httplib::Request& req) {
    std::string key = sentKey(ctx, req);
    if (key.size() > kMaxKeyChars) {
        throw HttpError(400, "Idempotency-Key quá dài");
    }
    return key;
}

void echoIdempotencyKey(const ServerContext& ctx, const httplib::Request& req,
                        httplib::Response& res) {
    const std::string key = sentKey(ctx, req);
    if (!key.empty() && key.size() <= kMaxKeyChars) {
        res.set_header(kHeader, key);
    }
}

std::string jsonDigest(const Json& body) {
    return sha256Hex(nlohmann::json(body).dump());
}

bool sendKeptAnswer(Database& db, const std::string& key, const std::string& route,
                    const std::string& digest, httplib::Response& res) {
    if (key.empty()) {
        return false;
    }
    const auto rows = db.query(
        "SELECT route, status, body, request_digest FROM idempotency_keys WHERE key = ?", {key});
    if (rows.empty()) {
        return false;
    }
    const Row& stored = rows.front();
    if (stored.text(0) != route || (!stored.isNull(3) && stored.text(3) != digest)) {
        throw HttpError(422, "Idempotency-Key đã dùng cho yêu cầu khác");
    }
    res.status = static_cast<int>(stored.integer(1));
    res.set_content(stored.text(2), "application/json; charset=utf-8");
    return true;
}

void keepAnswer(Database& db, const std::string& key, const std::string& route,
                const std::string& digest, const Json& answer) {
    if (!key.empty()) {
        db.run("INSERT OR IGNORE INTO idempotency_keys(key, route, status, body, request_digest) "
               "VALUES(?, ?, 200, ?, ?)",
               {key, route, answer.dump(), digest});
    }
}

void answerOnce(ServerContext& ctx, const httplib::Request& req, const Json& body,
                httplib::Response& res, const std::string& route,
                const std::function<Json()>& change) {
    Database& db = ctx.db;
    const std::string key = idempotencyKey(ctx, req);
    const std::string digest = jsonDigest(body);
    Transaction tx(db);
    if (sendKeptAnswer(db, key, route, digest, res)) {
        return;
    }
    const Json answer = change();
    keepAnswer(db, key, route, digest, answer);
    tx.commit();
    sendJson(res, answer);
}

} // namespace demo
