#include "idempotency.h"

#include "bounded_json.h"
#include "credentials.h"
#include "http_util.h"

namespace demo {

namespace {

// The same request whatever its spacing and key order; another order, other dishes or other
// amounts give another digest.
std::string requestDigest(const httplib::Request& req) {
    const Json body = parseBoundedJson(req.body);
    return sha256Hex(body.is_discarded() ? req.body : nlohmann::json(body).dump());
}

} // namespace

std::string idempotencyKey(const httplib::Request& req) {
    std::string key = req.get_header_value("Idempotency-Key");
    if (key.size() > 200) {
        throw HttpError(400, "Idempotency-Key quá dài");
    }
    return key;
}

void answerOnce(Database& db, const httplib::Request& req, httplib::Response& res,
                const std::string& route, const std::function<Json()>& change) {
    answerOnceIfKept(db, req, res, route, [&] { return KeptAnswer{change()}; });
}

void answerOnceIfKept(Database& db, const httplib::Request& req, httplib::Response& res,
                      const std::string& route, const std::function<KeptAnswer()>& change) {
    const std::string key = idempotencyKey(req);
    const std::string digest = requestDigest(req);
    Transaction tx(db);
    if (!key.empty()) {
        const auto rows = db.query(
            "SELECT route, status, body, request_digest FROM idempotency_keys WHERE key = ?",
            {key});
        if (!rows.empty()) {
            const Row& stored = rows.front();
            if (stored.text(0) != route || (!stored.isNull(3) && stored.text(3) != digest)) {
                throw HttpError(422, "Idempotency-Key đã dùng cho yêu cầu khác");
            }
            res.status = static_cast<int>(stored.integer(1));
            res.set_content(stored.text(2), "application/json; charset=utf-8");
            return;
        }
    }
    const KeptAnswer answer = change();
    if (!answer.keep) {
        sendJson(res, answer.body);
        return;
    }
    if (!key.empty()) {
        db.run("INSERT INTO idempotency_keys(key, route, status, body, request_digest) "
               "VALUES(?, ?, 200, ?, ?)",
               {key, route, answer.body.dump(), digest});
    }
    tx.commit();
    sendJson(res, answer.body);
}

} // namespace demo
