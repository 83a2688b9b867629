#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

using Json = nlohmann::ordered_json;

// Ends a request with {"status": status, "message": message}.
struct HttpError : std::runtime_error {
    HttpError(int status, const std::string& message)
        : std::runtime_error(message)
        , status(status) {}
    int status;
};

// Route pattern for an API path such as "/v1/login": the app joins its base address
// ("http://host:port/api") and the path by plain concatenation, so an "/api" prefix and
// doubled slashes are accepted.
std::string apiRoute(std::string_view path);

// Row ids the app can hold (it keeps them in 32-bit integers).
constexpr std::int64_t kMaxId = 2147483647;

void sendJson(httplib::Response& res, const Json& body, int status = 200);
Json parseJsonBody(const httplib::Request& req);
constexpr std::int64_t kAnyInteger = std::numeric_limits<std::int64_t>::max();

// An integer sent as a number or as decimal text, within [min, max]; anything else, also a
// number that does not fit 64 bits, is answered 400.
std::int64_t integerField(const Json& object, const char* key, std::int64_t min = -kAnyInteger,
                          std::int64_t max = kAnyInteger);
// A list of integers within [min, max], sent as a JSON array or as its text, e.g. "[3, 7]".
std::vector<std::int64_t> integerList(const Json& value, const char* what, std::int64_t min,
                                      std::int64_t max);
std::optional<std::int64_t> integerParam(const httplib::Request& req, const char* name,
                                         std::int64_t min = -kAnyInteger,
                                         std::int64_t max = kAnyInteger);
// A thousand billion dong: above any price or bill of a restaurant, far below where doubles
// stop counting whole dong.
constexpr double kMaxAmount = 1e12;

// An amount of dong sent as a number or as decimal text ("45000", "45000.00"), within
// [0, kMaxAmount]; nothing when absent or null. Anything else is answered 400.
std::optional<double> amountField(const Json& object, const char* key);
void installErrorHandler(httplib::Server& server);

} // namespace demo
