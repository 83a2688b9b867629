#include "idempotency.h"

#include "credentials.h"
#include "http_util.h"

namespace demo {

std::string idempotencyKey(const httplib::Request& req) {
    std::string key = req.get_header_value("Idempotency-Key");
    if (key.size() > 200) {
        throw HttpError(400, "Idempotency-Key quá dài");
    }
    return key;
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

void answerOnce(Database& db, const httplib::Request& req, const Json& body, httplib::Response& res,
                const std::string& route, const std::function<Json()>& change) {
    const std::string key = idempotencyKey(req);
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
