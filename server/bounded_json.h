#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace demo {

// Deeper than any request of the app; far below what the recursive copies and dumps of
// nlohmann::json survive on a request thread's stack.
constexpr int kMaxJsonDepth = 200;

// The parsed text, or a discarded value when it is not JSON or nests arrays and objects
// deeper than kMaxJsonDepth. Every JSON that comes from a client goes through here.
nlohmann::ordered_json parseBoundedJson(std::string_view text);

} // namespace demo
