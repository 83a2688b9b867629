#pragma once

// Every reader of what a request sends: its body's keys and its query parameters. A missing
// key or a value of another kind is answered with HttpError 400 naming the key.

#include "http_util.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// Row ids the app can hold (it keeps them in 32-bit integers).
constexpr std::int64_t kMaxId = 2147483647;
constexpr std::int64_t kAnyInteger = std::numeric_limits<std::int64_t>::max();
// A thousand billion dong: above any price or bill of a restaurant, far below where doubles
// stop counting whole dong.
constexpr double kMaxAmount = 1e12;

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

// How a key's amount of dong is sent.
enum class Amount {
    // A price along a request: a number or decimal text ("45000", "45000.00") within
    // [0, kMaxAmount]; nothing when absent or null; anything else answered "Sai số tiền <key>".
    price,
    // A total the server compares with its own: a JSON number within ±kMaxAmount, required.
    total,
};
std::optional<double> amountField(const Json& object, const char* key, Amount kind = Amount::price);

std::string textField(const Json& object, const char* key);
// `text` of the key `key` when it has at most `maxChars` characters (UTF-8); else 400, so no
// stored text grows without end.
const std::string& limitedText(const std::string& text, std::size_t maxChars, const char* key);
// A text key that may also be absent or null.
std::optional<std::string> optionalTextField(const Json& object, const char* key);
// A key whose value is a JSON text inside a string, decoded; `emptyAllowed` lets the empty
// text stand for "nothing" (returned as null).
Json embeddedJsonField(const Json& object, const char* key, bool emptyAllowed = false);
// A key holding a JSON array (never null).
const Json& arrayField(const Json& object, const char* key);

} // namespace demo
