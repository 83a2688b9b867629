#pragma once

// The outline of an answer record that the action log carries as "model_interface", written from
// the record's own field table so that it always says what the decoder reads. One declaration a
// line: "required int id," for a key that must be there, "String? name," for one that may be
// absent or null, "@Default(0) int numberSelecting," for one that keeps its default, "dynamic
// tax," for a value taken as it comes. After a line "---" follow the records it nests, each once,
// named and in braces, two spaces further in:
//
//   required ProductRepositoryData data,
//   ---
//   ProductRepositoryData{
//     required int status,
//     List<ProductModel>? data,
//     ---
//     ProductModel{
//       ...

#include "record.h"

#include <QSet>

namespace rec {

// The name a field's type has in the outline: int, double, bool, String, dynamic, List<T>, T?,
// a record's or enumeration's own name.
template <class T> QString typeName() {
    if constexpr (std::is_same_v<T, Json>)
        return QStringLiteral("dynamic");
    else if constexpr (IsOptional<T>::value)
        return typeName<typename T::value_type>() + QLatin1Char('?');
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("bool");
    else if constexpr (std::is_integral_v<T>)
        return QStringLiteral("int");
    else if constexpr (std::is_floating_point_v<T>)
        return QStringLiteral("double");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("String");
    else if constexpr (IsVector<T>::value)
        return QStringLiteral("List<") + typeName<typename T::value_type>() + QLatin1Char('>');
    else if constexpr (NamedEnum<T>)
        return QString::fromUtf8(EnumNames<T>::typeName);
    else if constexpr (Record<T>)
        return QString::fromUtf8(T::recordName);
    else
        static_assert(sizeof(T) == 0, "no name in the outline for this type");
}

namespace outline {

template <Record T> QString body(const QString& indent, QSet<QString>& described);

// The block of each record a field of type M holds (through lists and optionals) that the text
// has not described yet.
template <class M> QString nestedBlocks(const QString& indent, QSet<QString>& described) {
    if constexpr (IsOptional<M>::value || IsVector<M>::value) {
        return nestedBlocks<typename M::value_type>(indent, described);
    } else if constexpr (Record<M>) {
        const QString name = QString::fromUtf8(M::recordName);
        if (described.contains(name))
            return {};
        described.insert(name);
        return indent + name + QStringLiteral("{\n") +
               body<M>(indent + QStringLiteral("  "), described) + indent + QStringLiteral("}\n");
    } else {
        return {};
    }
}

template <Record T> QString body(const QString& indent, QSet<QString>& described) {
    QString lines;
    QString nested;
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 using M = std::remove_cvref_t<decltype(std::declval<T&>().*(f.member))>;
                 QString prefix;
                 if (f.keepsDefault)
                     prefix =
                         QStringLiteral("@Default(") + text(T{}.*(f.member)) + QStringLiteral(") ");
                 else if constexpr (!IsOptional<M>::value && !std::is_same_v<M, Json>)
                     prefix = QStringLiteral("required ");
                 lines += indent + prefix + typeName<M>() + QLatin1Char(' ') +
                          QString::fromUtf8(f.name) + QStringLiteral(",\n");
                 nested += nestedBlocks<M>(indent, described);
             }()),
             ...);
        },
        T::fields());
    return nested.isEmpty() ? lines : lines + indent + QStringLiteral("---\n") + nested;
}

} // namespace outline

// The fields of T, then the records they nest.
template <Record T> QString modelInterface() {
    QSet<QString> described{QString::fromUtf8(T::recordName)};
    return outline::body<T>(QString(), described);
}

// The same in braces under the record's name, as it appears nested in another record's outline.
template <Record T> QString namedModelInterface() {
    QSet<QString> described;
    return outline::nestedBlocks<T>(QString(), described);
}

} // namespace rec
