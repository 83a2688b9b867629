#include "http_util.h"

#include "bounded_json.h"

#include <iostream>

namespace demo {

std::string apiRoute(std::string_view path) {
    return "/api" + std::string(path);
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
    // Only an answer nobody wrote: every route's own errors already carry their body.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (res.status != 404 || !res.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            sendJson(res, {{"status", 404}, {"message", "Không tìm thấy đường dẫn"}}, 404);
            return httplib::Server::HandlerResponse::Handled;
        }));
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
