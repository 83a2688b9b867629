#include "http_util.h"

#include <charconv>
#include <iostream>

namespace demo {

namespace {

std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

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
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw HttpError(400, "Dữ liệu gửi lên không hợp lệ");
    }
    return body;
}

std::int64_t integerField(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it != object.end()) {
        if (it->is_number_integer()) {
            return it->get<std::int64_t>();
        }
        if (it->is_string()) {
            if (const auto value = parseInteger(it->get_ref<const std::string&>())) {
                return *value;
            }
        }
    }
    throw HttpError(400, std::string("Thiếu hoặc sai trường ") + key);
}

std::vector<std::int64_t> integerList(const Json& value, const char* what) {
    const Json list =
        value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : value;
    std::vector<std::int64_t> out;
    if (list.is_array()) {
        for (const auto& item : list) {
            if (!item.is_number_integer()) {
                out.clear();
                break;
            }
            out.push_back(item.get<std::int64_t>());
        }
        if (out.size() == list.size()) {
            return out;
        }
    }
    throw HttpError(400, std::string("Sai danh sách ") + what);
}

std::optional<std::int64_t> integerParam(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) {
        return std::nullopt;
    }
    if (const auto value = parseInteger(req.get_param_value(name))) {
        return value;
    }
    throw HttpError(400, std::string("Sai tham số ") + name);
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
