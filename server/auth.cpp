#include "auth.h"

#include "credentials.h"
#include "firestore_value.h"
#include "http_util.h"

namespace demo {

namespace {

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The digest of the request's bearer token, "" without one.
std::string bearerDigest(const httplib::Request& req) {
    static const std::string prefix = "Bearer ";
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind(prefix, 0) == 0 && header.size() > prefix.size()) {
        return tokenDigest(header.substr(prefix.size()));
    }
    return {};
}

[[noreturn]] void refuse() {
    throw HttpError(401, "Phiên đăng nhập không hợp lệ");
}

} // namespace

std::string issueToken(Database& db, std::int64_t waiterId, std::chrono::milliseconds lifetime) {
    const std::string token = randomHex(32);
    const std::int64_t now = nowMs();
    db.run("DELETE FROM tokens WHERE expires_at IS NULL OR expires_at <= ?", {now});
    db.run("INSERT INTO tokens(token_hash, waiter_id, created_at, expires_at) VALUES(?, ?, ?, ?)",
           {tokenDigest(token), waiterId, nowTimestamp(), now + lifetime.count()});
    return token;
}

std::int64_t requireWaiter(Database& db, const httplib::Request& req) {
    const std::string digest = bearerDigest(req);
    if (!digest.empty()) {
        // A token of an older data folder has no end and is not trusted.
        const auto rows =
            db.query("SELECT waiter_id FROM tokens WHERE token_hash = ? AND expires_at > ?",
                     {digest, nowMs()});
        if (!rows.empty()) {
            return rows.front().integer(0);
        }
    }
    refuse();
}

void revokeToken(Database& db, const httplib::Request& req) {
    const std::string digest = bearerDigest(req);
    if (digest.empty() || db.run("DELETE FROM tokens WHERE token_hash = ? AND expires_at > ?",
                                 {digest, nowMs()}) == 0) {
        refuse();
    }
}

} // namespace demo
