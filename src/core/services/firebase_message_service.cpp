#include "firebase_message_service.h"

#include "base/json/record.h"
#include "core/storages/local_storage.h"

namespace {

std::shared_ptr<HttpTransport>& transportSlot() {
    static auto* transport = new std::shared_ptr<HttpTransport>();
    return *transport;
}

std::optional<MessagingSettings>& settingsSlot() {
    static std::optional<MessagingSettings> settings;
    return settings;
}

} // namespace

void FirebaseMessageService::setTransport(std::shared_ptr<HttpTransport> transport) {
    transportSlot() = std::move(transport);
}

void FirebaseMessageService::setSettings(std::optional<MessagingSettings> settings) {
    settingsSlot() = std::move(settings);
}

QCoro::Task<> FirebaseMessageService::sendNotificationForAdmin(QString text) {
    try {
        const MessagingSettings settings =
            settingsSlot().value_or(DefaultFirebaseOptions::messaging());
        if (settings.sendEndpoint.isEmpty())
            co_return; // this build has no push service
        const auto login = localStorageProvider().getDataLogin();
        const auto restaurant = login ? login->restaurant : std::nullopt;
        const QString title =
            restaurant && restaurant->name ? *restaurant->name : QStringLiteral("Notification");
        const rec::Json body = {
            {"notification",
             {{"title", title.toStdString()},
              {"body", (QStringLiteral("🐛 Có một sự cố mới!\n") + text).toStdString()}}},
            {"to", adminTopic},
        };
        const HttpHeaders headers{{"Authorization", "key=" + settings.serverKey.toUtf8()},
                                  {"Content-Type", "application/json"}};
        const auto transport = transportSlot() ? transportSlot() : platformHttpTransport();
        const QByteArray payload = QByteArray::fromStdString(body.dump());
        co_await transport->post(settings.sendEndpoint, payload, headers);
    } catch (...) {
        // An alert that cannot be sent is dropped; the waiter never sees it.
    }
}
