#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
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

void sendJson(httplib::Response& res, const Json& body, int status = 200);
Json parseJsonBody(const httplib::Request& req);
// An integer sent as a number or as decimal text.
std::int64_t integerField(const Json& object, const char* key);
// A list of integers sent as a JSON array or as its text, e.g. "[3, 7]".
std::vector<std::int64_t> integerList(const Json& value, const char* what);
std::optional<std::int64_t> integerParam(const httplib::Request& req, const char* name);
void installErrorHandler(httplib::Server& server);

} // namespace demo
