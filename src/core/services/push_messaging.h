#pragma once

// The push-messaging port: this device's registration token and the incoming messages.
// Desktop Linux has no receiver: no token, no messages.

#include "base/json/record.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

class PushMessaging : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<std::optional<QString>> registrationToken() = 0;

signals:
    // The message's data payload.
    void messageReceived(const rec::Json& data);
};

PushMessaging& pushMessaging();
void setPushMessaging(std::shared_ptr<PushMessaging> messaging);
