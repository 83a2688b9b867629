#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace demo {

// Readers of request keys that refuse a missing key or a value of another type with
// HttpError 400 naming the key.
std::string textField(const nlohmann::ordered_json& object, const char* key);
// `text` of the key `key` when it has at most `maxChars` characters (UTF-8); else 400, so no
// stored text grows without end.
const std::string& limitedText(const std::string& text, std::size_t maxChars, const char* key);
// A text key that may also be absent or null.
std::optional<std::string> optionalTextField(const nlohmann::ordered_json& object, const char* key);
// An amount: any JSON number within ±kMaxAmount.
double numberField(const nlohmann::ordered_json& object, const char* key);
// A key whose value is a JSON text inside a string, decoded; `emptyAllowed` lets the empty
// text stand for "nothing" (returned as null).
nlohmann::ordered_json embeddedJsonField(const nlohmann::ordered_json& object, const char* key,
                                         bool emptyAllowed = false);
// A key holding a JSON array (never null).
const nlohmann::ordered_json& arrayField(const nlohmann::ordered_json& object, const char* key);

} // namespace demo
