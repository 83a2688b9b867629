#include "request_fields.h"

#include "bounded_json.h"
#include "http_util.h"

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

} // namespace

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

double numberField(const Json& object, const char* key) {
    const Json& value = present(object, key);
    if (!value.is_number() || !(std::abs(value.get<double>()) <= kMaxAmount)) {
        refuse(key);
    }
    return value.get<double>();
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
