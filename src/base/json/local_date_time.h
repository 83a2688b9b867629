#pragma once

// A device-local date and time to the microsecond, without zone. Its JSON form is ISO-8601
// text: date "T" time, always milliseconds, microseconds only when not zero
// (2024-05-01T12:30:45.123 or 2024-05-01T12:30:45.123456).

#include "record.h"

#include <QDateTime>
#include <compare>
#include <optional>

struct LocalDateTime {
    QDateTime dateTime;  // local time, to the millisecond
    int microsecond = 0; // 0..999, below the millisecond

    static LocalDateTime now();
    static LocalDateTime fromLocal(const QDateTime& local, int microsecond = 0);
    // Accepts what a standard ISO-8601 reader does: a fraction of up to 6 digits (more are
    // cut), a space instead of "T", and a zone suffix (Z or +hh:mm), converted to local time.
    static std::optional<LocalDateTime> fromIsoString(const QString& text);
    QString toIsoString() const;

    bool operator==(const LocalDateTime&) const = default;
    std::strong_ordering operator<=>(const LocalDateTime& other) const;
};

template <> struct rec::Codec<LocalDateTime> {
    static LocalDateTime decode(const Json& j, const std::string& where);
    static Json encode(const LocalDateTime& value);
    static QString text(const LocalDateTime& value);
    static QVariant variant(const LocalDateTime& value);
};
