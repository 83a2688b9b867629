#include "firestore_value.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <regex>
#include <stdexcept>

namespace demo {

namespace {

Json normaliseValue(const Json& value);

void require(bool ok, const std::string& message) {
    if (!ok) {
        throw std::invalid_argument(message);
    }
}

Json normaliseInteger(const Json& v) {
    require(!v.is_number_unsigned() ||
                v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()),
            "integerValue out of range");
    if (v.is_number_integer()) {
        return std::to_string(v.get<std::int64_t>());
    }
    require(v.is_string(), "integerValue must be an integer");
    const auto& text = v.get_ref<const std::string&>();
    static const std::regex integer(R"(-?[0-9]+)");
    require(std::regex_match(text, integer), "invalid integerValue: " + text);
    try {
        return std::to_string(std::stoll(text));
    } catch (const std::out_of_range&) {
        throw std::invalid_argument("integerValue out of range: " + text);
    }
}

Json normaliseDouble(const Json& v) {
    if (v.is_number()) {
        return v.get<double>();
    }
    require(v.is_string() && (v == "NaN" || v == "Infinity" || v == "-Infinity"),
            "doubleValue must be a number");
    return v;
}

Json normaliseTimestamp(const Json& v) {
    static const std::regex rfc3339(
        R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{1,9})?(Z|[+-][0-9]{2}:[0-9]{2}))");
    require(v.is_string() && std::regex_match(v.get_ref<const std::string&>(), rfc3339),
            "timestampValue must be an RFC 3339 time");
    return v;
}

Json normaliseArray(const Json& v) {
    require(v.is_object(), "arrayValue must be an object");
    Json out = Json::object();
    if (v.contains("values")) {
        require(v["values"].is_array(), "arrayValue.values must be a list");
        Json values = Json::array();
        for (const auto& item : v["values"]) {
            values.push_back(normaliseValue(item));
        }
        out["values"] = std::move(values);
    }
    return out;
}

Json normaliseMap(const Json& v) {
    require(v.is_object(), "mapValue must be an object");
    Json out = Json::object();
    if (v.contains("fields")) {
        out["fields"] = normaliseFields(v["fields"]);
    }
    return out;
}

Json normaliseValue(const Json& value) {
    require(value.is_object() && value.size() == 1, "a value must have exactly one type");
    const std::string& type = value.begin().key();
    const Json& v = value.begin().value();
    Json out = Json::object();
    if (type == "nullValue") {
        require(v.is_null() || v == "NULL_VALUE", "invalid nullValue");
        out[type] = nullptr;
    } else if (type == "booleanValue") {
        require(v.is_boolean(), "booleanValue must be true or false");
        out[type] = v;
    } else if (type == "integerValue") {
        out[type] = normaliseInteger(v);
    } else if (type == "doubleValue") {
        out[type] = normaliseDouble(v);
    } else if (type == "timestampValue") {
        out[type] = normaliseTimestamp(v);
    } else if (type == "stringValue" || type == "bytesValue" || type == "referenceValue") {
        require(v.is_string(), type + " must be a text");
        out[type] = v;
    } else if (type == "geoPointValue") {
        require(v.is_object(), "geoPointValue must be an object");
        out[type] = v;
    } else if (type == "arrayValue") {
        out[type] = normaliseArray(v);
    } else if (type == "mapValue") {
        out[type] = normaliseMap(v);
    } else {
        throw std::invalid_argument("unknown value type " + type);
    }
    return out;
}

Json toTypedValue(const Json& plain) {
    if (plain.is_null()) {
        return {{"nullValue", nullptr}};
    }
    if (plain.is_boolean()) {
        return {{"booleanValue", plain}};
    }
    if (plain.is_number_integer()) {
        return {{"integerValue", std::to_string(plain.get<std::int64_t>())}};
    }
    if (plain.is_number()) {
        return {{"doubleValue", plain.get<double>()}};
    }
    if (plain.is_string()) {
        return {{"stringValue", plain}};
    }
    if (plain.is_array()) {
        Json values = Json::array();
        for (const auto& item : plain) {
            values.push_back(toTypedValue(item));
        }
        return {{"arrayValue", {{"values", values}}}};
    }
    return {{"mapValue", {{"fields", toTypedFields(plain)}}}};
}

} // namespace

Json normaliseFields(const Json& fields) {
    require(fields.is_object(), "fields must be a map");
    Json out = Json::object();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        require(!it.key().empty(), "a field name must not be empty");
        out[it.key()] = normaliseValue(it.value());
    }
    return out;
}

Json toTypedFields(const Json& plainObject) {
    Json out = Json::object();
    for (auto it = plainObject.begin(); it != plainObject.end(); ++it) {
        out[it.key()] = toTypedValue(it.value());
    }
    return out;
}

Json timestampValue(const std::string& rfc3339) {
    return {{"timestampValue", rfc3339}};
}

std::string nowTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1000000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06ldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long>(micros));
    return buffer;
}

} // namespace demo
