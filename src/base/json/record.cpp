#include "record.h"

namespace rec {

QVariant jsonToVariant(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return j.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qint64>(j.get<qint64>());
    case Json::value_t::number_unsigned:
        return QVariant::fromValue<quint64>(j.get<quint64>());
    case Json::value_t::number_float:
        return j.get<double>();
    case Json::value_t::string:
        return qs(j.get<std::string>());
    case Json::value_t::array: {
        QVariantList out;
        for (const auto& item : j)
            out << jsonToVariant(item);
        return out;
    }
    case Json::value_t::object: {
        QVariantMap out;
        for (const auto& [key, value] : j.items())
            out[qs(key)] = jsonToVariant(value);
        return out;
    }
    case Json::value_t::binary:
        return {};
    }
    return {};
}

namespace {

// One pass over the text, outside strings, so the parser never sees a document too deep to walk.
bool withinNestingLimit(const QByteArray& bytes) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNestingDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

Json parse(const QByteArray& bytes) {
    if (!withinNestingLimit(bytes))
        throw DecodeError("FormatException: JSON nested deeper than " +
                          std::to_string(maxNestingDepth) + " levels");
    try {
        return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::exception& e) {
        // The parser quotes the text it stopped at, which may be a piece of a token or a
        // password; the failure text is logged, so it says where, never what.
        std::string what = e.what();
        what = what.substr(0, what.find("; last read:"));
        throw DecodeError("FormatException: " + what);
    }
}

std::optional<Json> tryParse(const QByteArray& bytes) {
    try {
        return parse(bytes);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

Json parse(const QString& text) {
    return parse(text.toUtf8());
}

} // namespace rec
