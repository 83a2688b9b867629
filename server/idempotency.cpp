#include "idempotency.h"

#include "http_util.h"

namespace demo {

void answerOnce(Database& db, const httplib::Request& req, httplib::Response& res,
                const std::string& route, const std::function<Json()>& change) {
    answerOnceIfKept(db, req, res, route, [&] { return KeptAnswer{change()}; });
}

void answerOnceIfKept(Database& db, const httplib::Request& req, httplib::Response& res,
                      const std::string& route, const std::function<KeptAnswer()>& change) {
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
    const KeptAnswer answer = change();
    if (!answer.keep) {
        sendJson(res, answer.body);
        return;
    }
    if (!key.empty()) {
        db.run("INSERT INTO idempotency_keys(key, route, status, body) VALUES(?, ?, 200, ?)",
               {key, route, answer.body.dump()});
    }
    tx.commit();
    sendJson(res, answer.body);
}

} // namespace demo
