/*
 * Stores a moment as a one-key JSON object holding UTC ISO text with milliseconds, and reads back
 * only that shape.
 */
#include "cloud_timestamp.h"

namespace {

constexpr const char* timestampKey = "timestampValue";

} // namespace

rec::Json cloudTimestamp(const QDateTime& moment) {
    return rec::Json::object(
        {{timestampKey, moment.toUTC().toString(Qt::ISODateWithMs).toStdString()}});
}

std::optional<QDateTime> cloudTimestampOf(const rec::Json& value) {
    // A second key beside timestampValue makes the value an ordinary object, not a timestamp.
    if (!value.is_object() || value.size() != 1 || !value.contains(timestampKey) ||
        !value[timestampKey].is_string())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(
        QString::fromStdString(value[timestampKey].get<std::string>()), Qt::ISODateWithMs);
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}
