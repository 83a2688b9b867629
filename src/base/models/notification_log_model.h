#pragma once

#include "base/json/record.h"

// The notification written next to every pushed log record.
struct NotificationLogModel {
    QString createAt; // ISO 8601 local time without zone
    QString error;
    QString title;
    QString logo;

    bool operator==(const NotificationLogModel&) const = default;
    RECORD(NotificationLogModel, FIELD(createAt, "create_at"), FIELD(error, "error"),
           FIELD(title, "title"), FIELD(logo, "logo"))
};
