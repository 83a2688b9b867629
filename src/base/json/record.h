#pragma once

// One field table per record drives its JSON decoding, JSON encoding, text form and the
// QVariant view that QML reads. A record declares:
//
//   struct RestaurantModel {
//       int id = 0;
//       std::optional<QString> name;
//       bool operator==(const RestaurantModel&) const = default;
//       RECORD(RestaurantModel, FIELD(id, "id"), FIELD(name, "name"))
//   };
//
// Decoding is strict: a required key that is missing or of the wrong type throws DecodeError;
// an integer field rejects 1.5; a real field takes 15000 as 15000.0. std::optional fields and
// `Json` fields may be absent or null.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace rec {

using Json = nlohmann::ordered_json;

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Owner, class Member> struct Field {
    const char* name;
    const char* key;
    Member Owner::*member;
    // A missing or null key leaves the member's default value (e.g. a count that defaults to 0).
    bool keepsDefault = false;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(const char* name, const char* key, Member Owner::*member) {
    return {name, key, member};
}

template <class Owner, class Member>
constexpr Field<Owner, Member> fieldOrDefault(const char* name, const char* key,
                                              Member Owner::*member) {
    return {name, key, member, true};
}

template <class T>
concept Record = requires {
    T::recordName;
    T::fields();
};

// An enum opts in by specialising EnumNames with its type name and value names, in order.
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::typeName;
    EnumNames<E>::names;
};

// A value type with its own JSON form (e.g. a date-time written as ISO text) specialises Codec
// with static decode(const Json&, const std::string& where), encode, text and variant.
template <class T> struct Codec {};

template <class T>
concept HasCodec = requires(const Json& j, const std::string& where, const T& v) {
    { Codec<T>::decode(j, where) } -> std::same_as<T>;
    Codec<T>::encode(v);
    Codec<T>::text(v);
    Codec<T>::variant(v);
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class T> T decode(const Json& j, const std::string& where);
template <class T> Json encode(const T& value);
template <class T> QString text(const T& value);
template <class T> QVariant variant(const T& value);

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

[[noreturn]] inline void fail(const std::string& where, const char* expected) {
    throw DecodeError(where + ": expected " + expected);
}

template <class T> T decode(const Json& j, const std::string& where) {
    if constexpr (std::is_same_v<T, Json>) {
        return j;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null())
            return std::nullopt;
        return decode<typename T::value_type>(j, where);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            fail(where, "bool");
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer())
            fail(where, "int");
        // A number the field cannot hold is refused, never wrapped (2^64-1 is not -1).
        if (j.is_number_unsigned()
                ? j.template get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max())
                : !std::in_range<T>(j.template get<std::int64_t>()))
            fail(where, "int in range");
        return j.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            fail(where, "double");
        return j.get<T>();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!j.is_string())
            fail(where, "String");
        return qs(j.get<std::string>());
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            fail(where, "List");
        T out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(
                decode<typename T::value_type>(j[i], where + "[" + std::to_string(i) + "]"));
        return out;
    } else if constexpr (NamedEnum<T>) {
        if (!j.is_string())
            fail(where, "String");
        const auto name = j.get<std::string>();
        int index = 0;
        for (const char* candidate : EnumNames<T>::names) {
            if (name == candidate)
                return static_cast<T>(index);
            ++index;
        }
        fail(where, "enum value");
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::decode(j, where);
    } else if constexpr (Record<T>) {
        if (!j.is_object())
            fail(where, "Map");
        T out{};
        std::apply(
            [&](const auto&... f) {
                (([&] {
                     using M = std::remove_cvref_t<decltype(out.*(f.member))>;
                     const std::string at = where + "." + f.key;
                     const auto it = j.find(f.key);
                     if (f.keepsDefault && (it == j.end() || it->is_null()))
                         return;
                     if (it == j.end()) {
                         if constexpr (IsOptional<M>::value || std::is_same_v<M, Json>)
                             return;
                         else
                             throw DecodeError(at + ": missing");
                     }
                     out.*(f.member) = decode<M>(*it, at);
                 }()),
                 ...);
            },
            T::fields());
        return out;
    } else {
        static_assert(sizeof(T) == 0, "no JSON codec for this type");
    }
}

template <class T> Json encode(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? encode(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.toStdString();
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& item : value)
            out.push_back(encode(item));
        return out;
    } else if constexpr (NamedEnum<T>) {
        return EnumNames<T>::names[static_cast<int>(value)];
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::encode(value);
    } else if constexpr (Record<T>) {
        Json out = Json::object();
        std::apply([&](const auto&... f) { ((out[f.key] = encode(value.*(f.member))), ...); },
                   T::fields());
        return out;
    } else {
        return Json(value);
    }
}

template <class T> QString text(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value.is_string() ? qs(value.template get<std::string>()) : qs(value.dump());
    } else if constexpr (IsOptional<T>::value) {
        return value ? text(*value) : QStringLiteral("null");
    } else if constexpr (std::is_same_v<T, QString>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return qs(Json(value).dump());
    } else if constexpr (IsVector<T>::value) {
        QStringList parts;
        for (const auto& item : value)
            parts << text(item);
        return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
    } else if constexpr (NamedEnum<T>) {
        return QString::fromUtf8(EnumNames<T>::typeName) + QLatin1Char('.') +
               QString::fromUtf8(EnumNames<T>::names[static_cast<int>(value)]);
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::text(value);
    } else if constexpr (Record<T>) {
        QStringList parts;
        std::apply(
            [&](const auto&... f) {
                ((parts << QString::fromUtf8(f.name) + QStringLiteral(": ") +
                               text(value.*(f.member))),
                 ...);
            },
            T::fields());
        return QString::fromUtf8(T::recordName) + QLatin1Char('(') +
               parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

QVariant jsonToVariant(const Json& j);

template <class T> QVariant variant(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return jsonToVariant(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? variant(*value) : QVariant();
    } else if constexpr (IsVector<T>::value) {
        QVariantList out;
        out.reserve(static_cast<qsizetype>(value.size()));
        for (const auto& item : value)
            out << variant(item);
        return out;
    } else if constexpr (NamedEnum<T>) {
        return static_cast<int>(value);
    } else if constexpr (HasCodec<T>) {
        return Codec<T>::variant(value);
    } else if constexpr (Record<T>) {
        QVariantMap out;
        std::apply(
            [&](const auto&... f) {
                ((out[QString::fromUtf8(f.name)] = variant(value.*(f.member))), ...);
            },
            T::fields());
        return out;
    } else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, std::int64_t>) {
        return QVariant::fromValue<qint64>(value);
    } else {
        return QVariant::fromValue(value);
    }
}

// Whole-record conveniences.
template <Record T> T fromJson(const Json& j) {
    return decode<T>(j, T::recordName);
}

// Deeper nesting than this is refused: every walk over a parsed value (encoding, the text
// form, masking secrets) recurses once per level.
inline constexpr int maxNestingDepth = 256;

// Parses JSON text; every JSON error (syntax, a number out of range such as 1e400, nesting
// deeper than maxNestingDepth) is a DecodeError, so callers handle one kind of failure.
Json parse(const QString& text);
Json parse(const QByteArray& bytes);
// The same without throwing: nothing when the text is not JSON within those limits.
std::optional<Json> tryParse(const QByteArray& bytes);

template <Record T> T fromJsonText(const QString& s) {
    return fromJson<T>(parse(s));
}
template <class T> QString toJsonText(const T& value) {
    return qs(encode(value).dump());
}

} // namespace rec

#define FIELD(member, key) ::rec::field(#member, key, &Self::member)
#define FIELD_OR_DEFAULT(member, key) ::rec::fieldOrDefault(#member, key, &Self::member)
#define RECORD(Type, ...)                                                                          \
    using Self = Type;                                                                             \
    static constexpr const char* recordName = #Type;                                               \
    static auto fields() {                                                                         \
        return std::make_tuple(__VA_ARGS__);                                                       \
    }                                                                                              \
    QString toString() const {                                                                     \
        return ::rec::text(*this);                                                                 \
    }
