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

Json parse(const QByteArray& bytes) {
    try {
        return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::parse_error& e) {
        throw DecodeError(std::string("FormatException: ") + e.what());
    }
}

Json parse(const QString& text) { return parse(text.toUtf8()); }

} // namespace rec
