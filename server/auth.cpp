#include "auth.h"

#include "credentials.h"
#include "firestore_value.h"
#include "http_util.h"

namespace demo {

std::string issueToken(Database& db, std::int64_t waiterId) {
    const std::string token = randomHex(32);
    db.run("INSERT INTO tokens(token_hash, waiter_id, created_at) VALUES(?, ?, ?)",
           {tokenDigest(token), waiterId, nowTimestamp()});
    return token;
}

std::int64_t requireWaiter(Database& db, const httplib::Request& req) {
    static const std::string prefix = "Bearer ";
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind(prefix, 0) == 0 && header.size() > prefix.size()) {
        const auto rows = db.query("SELECT waiter_id FROM tokens WHERE token_hash = ?",
                                   {tokenDigest(header.substr(prefix.size()))});
        if (!rows.empty()) {
            return rows.front().integer(0);
        }
    }
    throw HttpError(401, "Phiên đăng nhập không hợp lệ");
}

} // namespace demo
