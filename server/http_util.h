#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace demo {

using Json = nlohmann::ordered_json;

// Ends a request with {"status": status, "message": message}.
struct HttpError : std::runtime_error {
    HttpError(int status, const std::string& message)
        : std::runtime_error(message)
        , status(status) {}
    int status;
};

// Route pattern for an API path such as "/v1/login": exactly under "/api", where the
// restaurant's server has it (the app joins its base address "http://host:port/api" and the
// path). No other spelling is served, so a caller that builds a wrong address finds out here.
std::string apiRoute(std::string_view path);

void sendJson(httplib::Response& res, const Json& body, int status = 200);
// The request's body, a JSON object; anything else is answered 400. Its keys are read with
// the readers of request_fields.h.
Json parseJsonBody(const httplib::Request& req);
// Errors thrown by handlers, and a path no route serves, are answered as above.
void installErrorHandler(httplib::Server& server);

} // namespace demo
