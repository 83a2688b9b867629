#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace demo {

using Json = nlohmann::ordered_json;

// Checks a document's "fields" map of typed values and brings it to the form the cloud
// store answers with (integers as text, doubles as reals). Throws std::invalid_argument.
Json normaliseFields(const Json& fields);

// Plain JSON to typed values, for documents the server writes itself.
Json toTypedFields(const Json& plainObject);
Json timestampValue(const std::string& rfc3339);

// Current UTC time as RFC 3339 with microseconds, as the cloud store writes it.
std::string nowTimestamp();

} // namespace demo
