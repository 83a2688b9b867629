#include "idempotency.h"

#include "http_util.h"

namespace demo {

void answerOnce(Database& db, const httplib::Request& req, httplib::Response& res,
                const std::string& route, const std::function<Json()>& change) {
    const std::string key = req.get_header_value("Idempotency-Key");
    if (key.size() > 200) {
        throw HttpError(400, "Idempotency-Key quá dài");
    }
    Transaction tx(db);
    if (!key.empty()) {
        const auto rows =
            db.query("SELECT route, status, body FROM idempotency_keys WHERE key = ?", {key});
        if (!rows.empty()) {
            if (rows.front().text(0) != route) {
                throw HttpError(422, "Idempotency-Key đã dùng cho yêu cầu khác");
            }
            res.status = static_cast<int>(rows.front().integer(1));
            res.set_content(rows.front().text(2), "application/json; charset=utf-8");
            return;
        }
    }
    const Json answer = change();
    if (!key.empty()) {
        db.run("INSERT INTO idempotency_keys(key, route, status, body) VALUES(?, ?, 200, ?)",
               {key, route, answer.dump()});
    }
    tx.commit();
    sendJson(res, answer);
}

} // namespace demo
