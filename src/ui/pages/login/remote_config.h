#pragma once

// A configuration pushed to the device while the login screen is shown: after the waiter
// accepts it, it changes the style, the server address and the online-ordering switch.

#include "base/models/data_remote_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

struct RemoteMessage {
    rec::Json data;
    // The notification's texts, when the message carries one.
    std::optional<QString> title;
    std::optional<QString> body;
};

// Asks the waiter and applies the configuration; a message that is not a configuration,
// cannot be read, or arrives when `screen` is gone is ignored.
QCoro::Task<> onRemoteMessage(RemoteMessage message, QPointer<QObject> screen);

// Applies style, address and online ordering in that order, then re-runs the login check.
// A style that is not a whole number stops it before anything is applied.
void applyRemoteConfig(const DataRemoteModel& config);
