#pragma once

#include "base/json/record.h"

// A customer of the restaurant's loyalty programme; its keys are its field names.
struct CustomerModel {
    rec::Json id; // the server's id, kept as it came
    QString name;
    QString phoneNumber;
    std::optional<QString> dob; // ISO 8601 date, optionally with a time
    std::optional<qint64> point;
    std::optional<QString> level;
    std::optional<qint64> exchange; // money value of one point

    bool operator==(const CustomerModel&) const = default;
    RECORD(CustomerModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(phoneNumber, "phoneNumber"),
           FIELD(dob, "dob"), FIELD(point, "point"), FIELD(level, "level"),
           FIELD(exchange, "exchange"))

    qint64 pointOrZero() const { return point.value_or(0); }
    qint64 exchangeOrOne() const { return exchange.value_or(1); }
};
