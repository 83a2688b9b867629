#pragma once

// The administrator alert through the push service's legacy send interface. Sent directly
// with the platform client: no bearer token, no inspector, no time-out, no retry.

#include "core/network/http_transport.h"
#include "firebase_options.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class FirebaseMessageService {
public:
    static constexpr const char* adminTopic = "/topics/admin_logs";

    // Never fails; the answer is not examined.
    static QCoro::Task<> sendNotificationForAdmin(QString text);

    // Seams for tests; by default the platform client and the build's settings.
    static void setTransport(std::shared_ptr<HttpTransport> transport);
    static void setSettings(std::optional<MessagingSettings> settings);
};
