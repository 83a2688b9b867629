#include "request_fields.h"

#include "bounded_json.h"

#include <charconv>
#include <cmath>

namespace demo {

namespace {

[[noreturn]] void refuse(const char* key) {
    throw HttpError(400, std::string("Thiếu hoặc sai trường ") + key);
}

const Json& present(const Json& object, const char* key) {
    if (!object.is_object()) {
        refuse(key);
    }
    const auto it = object.find(key);
    if (it == object.end()) {
        refuse(key);
    }
    return *it;
}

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

std::int64_t integerField(const Json& object, const char* key, std::int64_t min, std::int64_t max) {
    const auto it = object.find(key);
    if (it != object.end()) {
        if (const auto value = integerValue(*it); within(value, min, max)) {
            return *value;
        }
    }
    refuse(key);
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

std::optional<double> amountField(const Json& object, const char* key, Amount kind) {
    const auto it = object.find(key);
    const bool total = kind == Amount::total;
    if (it == object.end() || it->is_null()) {
        if (total) {
            refuse(key);
        }
        return std::nullopt;
    }
    double amount = NAN;
    if (it->is_number()) {
        amount = it->get<double>();
    } else if (it->is_string() && !total) {
        const std::string& text = it->get_ref<const std::string&>();
        const auto* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, amount);
        if (ec != std::errc() || ptr != end || text.empty()) {
            amount = NAN;
        }
    }
    // NaN fails both comparisons.
    if (!(amount >= (total ? -kMaxAmount : 0) && amount <= kMaxAmount)) {
        if (total) {
            refuse(key);
        }
        throw HttpError(400, std::string("Sai số tiền ") + key);
    }
    return amount;
}

std::string textField(const Json& object, const char* key) {
    const Json& value = present(object, key);
    if (!value.is_string()) {
        refuse(key);
    }
    return value.get<std::string>();
}

const std::string& limitedText(const std::string& text, std::size_t maxChars, const char* key) {
    std::size_t chars = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    if (chars > maxChars) {
        throw HttpError(400, std::string("Trường ") + key + " quá dài");
    }
    return text;
}

std::optional<std::string> optionalTextField(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || object[key].is_null()) {
        return std::nullopt;
    }
    return textField(object, key);
}

Json embeddedJsonField(const Json& object, const char* key, bool emptyAllowed) {
    const Json& value = present(object, key);
    if (!value.is_string()) {
        refuse(key);
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() && emptyAllowed) {
        return nullptr;
    }
    Json decoded = parseBoundedJson(text);
    if (decoded.is_discarded()) {
        throw HttpError(400, std::string("Trường ") + key + " không phải JSON hợp lệ");
    }
    return decoded;
}

const Json& arrayField(const Json& object, const char* key) {
    const Json& value = present(object, key);
    if (!value.is_array()) {
        refuse(key);
    }
    return value;
}

} // namespace demo
