#include "http_util.h"

#include "bounded_json.h"

#include <iostream>

namespace demo {

std::string apiRoute(std::string_view path) {
    std::string pattern = "(?:/+api)?";
    for (char c : path) {
        pattern += (c == '/') ? std::string("/+") : std::string(1, c);
    }
    return pattern + "/*";
}

void sendJson(httplib::Response& res, const Json& body, int status) {
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

Json parseJsonBody(const httplib::Request& req) {
    Json body = parseBoundedJson(req.body);
    if (body.is_discarded() || !body.is_object()) {
        throw HttpError(400, "Dữ liệu gửi lên không hợp lệ");
    }
    return body;
}

void installErrorHandler(httplib::Server& server) {
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const HttpError& e) {
                sendJson(res, {{"status", e.status}, {"message", e.what()}}, e.status);
            } catch (const Json::exception& e) {
                sendJson(res, {{"status", 400}, {"message", e.what()}}, 400);
            } catch (const std::exception& e) {
                std::cerr << "request failed: " << e.what() << '\n';
                sendJson(res, {{"status", 500}, {"message", "Lỗi máy chủ"}}, 500);
            }
        });
}

} // namespace demo
