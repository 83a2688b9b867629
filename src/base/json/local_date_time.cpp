/*
 * Converts between ISO-8601 text, JSON and a local time kept in two parts: a QDateTime to the
 * millisecond and the remaining microseconds. Parsing, formatting and ordering each have to treat
 * both parts together. The codec goes through the same text functions.
 */
#include "local_date_time.h"

#include <QRegularExpression>
#include <chrono>

LocalDateTime LocalDateTime::now() {
    using namespace std::chrono;
    // For example, 1234567 microseconds split into 1234 ms and a remainder of 567.
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return fromLocal(QDateTime::fromMSecsSinceEpoch(us / 1000).toLocalTime(), int(us % 1000));
}

LocalDateTime LocalDateTime::fromLocal(const QDateTime& local, int microsecond) {
    return {local.toLocalTime(), microsecond};
}

std::optional<LocalDateTime> LocalDateTime::fromIsoString(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
                       R"((Z|[+-]\d{2}(?::?\d{2})?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    // Padding on the right keeps the decimal place: "5" becomes 500000, so 500 ms, while "1234567"
    // is cut to 123456, so 123 ms and 456 microseconds.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    const int micros = fraction.toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt(), micros / 1000);
    // The pattern checks only digit counts; 2024-02-30 matches it and is rejected here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    // Without a zone the text is already local time and is taken unchanged.
    if (zone.isEmpty())
        return LocalDateTime{QDateTime(date, time), micros % 1000};
    int offsetSeconds = 0;
    if (zone.compare(QStringLiteral("Z"), Qt::CaseInsensitive) != 0) {
        // "+05:30" and "+0530" both become "0530", giving 19800 seconds; "+07" has no minute
        // digits, which count as 0.
        const QString digits = zone.mid(1).remove(QLatin1Char(':'));
        offsetSeconds = digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60;
        if (zone.startsWith(QLatin1Char('-')))
            offsetSeconds = -offsetSeconds;
    }
    const QDateTime local = QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds).toLocalTime();
    // Written back with a four-digit year: a zone that moves the time out of years 1..9999
    // would give a stored time that cannot be read again.
    if (local.date().year() < 1 || local.date().year() > 9999)
        return std::nullopt;
    return fromLocal(local, micros % 1000);
}

QString LocalDateTime::toIsoString() const {
    QString out = dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits so that it extends the milliseconds: .123 with 7 microseconds reads
    // .123007.
    if (microsecond != 0)
        out += QStringLiteral("%1").arg(microsecond, 3, 10, QLatin1Char('0'));
    return out;
}

std::strong_ordering LocalDateTime::operator<=>(const LocalDateTime& other) const {
    // Microseconds decide only between values in the same millisecond.
    if (const auto byMs = dateTime.toMSecsSinceEpoch() <=> other.dateTime.toMSecsSinceEpoch();
        byMs != 0)
        return byMs;
    return microsecond <=> other.microsecond;
}

LocalDateTime rec::Codec<LocalDateTime>::decode(const Json& j, const std::string& where) {
    if (!j.is_string())
        fail(where, "String");
    const auto value = LocalDateTime::fromIsoString(qs(j.get<std::string>()));
    if (!value)
        fail(where, "ISO-8601 date and time");
    return *value;
}

rec::Json rec::Codec<LocalDateTime>::encode(const LocalDateTime& value) {
    return value.toIsoString().toStdString();
}

QString rec::Codec<LocalDateTime>::text(const LocalDateTime& value) {
    return value.toIsoString();
}

QVariant rec::Codec<LocalDateTime>::variant(const LocalDateTime& value) {
    // The variant carries milliseconds only; the microsecond part is dropped.
    return value.dateTime;
}
