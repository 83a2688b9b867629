#include "body_limit.h"

#include "http_util.h"

namespace demo {

httplib::Server::HandlerWithContentReader limitBody(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        const bool complete = reader([&](const char* data, std::size_t length) {
            tooLarge = body.size() + length > kMaxBodyBytes;
            if (!tooLarge) {
                body.append(data, length);
            }
            return !tooLarge;
        });
        if (!complete) {
            // The rest of the body is still on the connection: no further request can follow.
            res.set_header("Connection", "close");
            const bool refused = tooLarge || res.status == 413;
            sendJson(
                res,
                {{"status", refused ? 413 : 400},
                 {"message", refused ? "Dữ liệu gửi lên quá lớn" : "Dữ liệu gửi lên không đầy đủ"}},
                refused ? 413 : 400);
            return;
        }
        httplib::Request withBody = req;
        withBody.body = std::move(body);
        handler(withBody, res);
    };
}

} // namespace demo
