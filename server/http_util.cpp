#include "http_util.h"

#include "bounded_json.h"

#include <charconv>
#include <cmath>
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

// Unsigned numbers above the signed range would otherwise read as negative ones.
std::optional<std::int64_t> integerValue(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(kAnyInteger)) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_string()) {
        return parseInteger(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

bool within(std::optional<std::int64_t> value, std::int64_t min, std::int64_t max) {
    return value && *value >= min && *value <= max;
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
    Json body = parseBoundedJson(req.body);
    if (body.is_discarded() || !body.is_object()) {
        throw HttpError(400, "Dữ liệu gửi lên không hợp lệ");
    }
    return body;
}

std::int64_t integerField(const Json& object, const char* key, std::int64_t min, std::int64_t max) {
    const auto it = object.find(key);
    if (it != object.end()) {
        if (const auto value = integerValue(*it); within(value, min, max)) {
            return *value;
        }
    }
    throw HttpError(400, std::string("Thiếu hoặc sai trường ") + key);
}

std::vector<std::int64_t> integerList(const Json& value, const char* what, std::int64_t min,
                                      std::int64_t max) {
    const Json list = value.is_string() ? parseBoundedJson(value.get<std::string>()) : value;
    std::vector<std::int64_t> out;
    if (list.is_array()) {
        for (const auto& item : list) {
            const auto number = item.is_number() ? integerValue(item) : std::nullopt;
            if (!within(number, min, max)) {
                out.clear();
                break;
            }
            out.push_back(*number);
        }
        if (out.size() == list.size()) {
            return out;
        }
    }
    throw HttpError(400, std::string("Sai danh sách ") + what);
}

std::optional<std::int64_t> integerParam(const httplib::Request& req, const char* name,
                                         std::int64_t min, std::int64_t max) {
    if (!req.has_param(name)) {
        return std::nullopt;
    }
    if (const auto value = parseInteger(req.get_param_value(name)); within(value, min, max)) {
        return value;
    }
    throw HttpError(400, std::string("Sai tham số ") + name);
}

std::optional<double> amountField(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    double amount = NAN;
    if (it->is_number()) {
        amount = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        const auto* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, amount);
        if (ec != std::errc() || ptr != end || text.empty()) {
            amount = NAN;
        }
    }
    // NaN fails both comparisons.
    if (!(amount >= 0 && amount <= kMaxAmount)) {
        throw HttpError(400, std::string("Sai số tiền ") + key);
    }
    return amount;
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
