#include "firestore_service.h"

#include "api_config.h"
#include "app_config.h"
#include "app_helper.h"
#include "cloud_store.h"
#include "device_remote_model.h"
#include "firebase_message_service.h"
#include "local_storage.h"
#include "network_info.h"
#include "notification_log_model.h"
#include "push_messaging.h"
#include "time_uuid.h"

#include <QDateTime>

QString isoLocalNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("000");
}

QString FirestoreService::restaurantKey(const std::optional<RestaurantModel>& restaurant) {
    return restaurant ? QString::number(restaurant->id) : QStringLiteral("null");
}

QCoro::Task<> FirestoreService::pushErrorLogs(ErrorLogModel log) {
    if (!isAndroid)
        co_return;
    try {
        const auto login = localStorage.getDataLogin();
        const auto restaurant = login ? login->restaurant : std::nullopt;
        const auto ip = co_await networkInfo().wifiIp();
        const auto wifi = co_await networkInfo().wifiName();
        const auto deviceId = localStorage.getDeviceId();

        log.waiter = login ? login->waiter() : std::nullopt;
        log.ipConfig = ApiConfig::baseUrl;
        log.ipNetwork = ip.value_or(QStringLiteral("null"));
        log.wifiName = wifi.value_or(QStringLiteral("null"));
        if (!log.createAt)
            log.createAt = isoLocalNow();
        log.appVersion = AppConfig::version;
        log.deviceId = deviceId;

        co_await checkRestaurant(restaurant);
        co_await cloudStore().add(
            QStringLiteral("restaurants/%1/logs").arg(restaurantKey(restaurant)), rec::encode(log));
        NotificationLogModel notification{
            isoLocalNow(), log.errorMessage.value_or(QString()),
            restaurant && restaurant->name ? *restaurant->name : QStringLiteral("Notification"),
            restaurant && restaurant->logo ? *restaurant->logo : QString()};
        co_await cloudStore().add(QStringLiteral("notifications"), rec::encode(notification));
        co_await FirebaseMessageService::sendNotificationForAdmin(
            log.action + QLatin1Char('\n') + log.errorMessage.value_or(QString()));
    } catch (...) {
        // The log is best effort: what was written stays, the rest is dropped quietly.
    }
}

QCoro::Task<> FirestoreService::checkRestaurant(std::optional<RestaurantModel> restaurant) {
    try {
        const QString key = restaurantKey(restaurant);
        const auto existing = co_await cloudStore().documents(QStringLiteral("restaurants"));
        if (restaurant) {
            for (const CloudDocument& document : existing)
                if (document.id == key)
                    co_return;
        }
        const rec::Json data = {
            {"id", restaurant ? rec::Json(restaurant->id) : rec::Json()},
            {"logo", restaurant ? rec::encode(restaurant->logo) : rec::Json()},
            {"name", restaurant ? rec::encode(restaurant->name) : rec::Json()},
        };
        co_await cloudStore().set(QStringLiteral("restaurants/") + key, data);
    } catch (...) {
    }
}

QCoro::Task<> FirestoreService::checkDevices() {
    if (!isAndroid)
        co_return;
    try {
        QList<DeviceRemoteModel> entries;
        for (const CloudDocument& document :
             co_await cloudStore().documents(QStringLiteral("devices")))
            entries.append(rec::fromJson<DeviceRemoteModel>(document.data));

        const auto counter =
            std::find_if(entries.cbegin(), entries.cend(), [](const DeviceRemoteModel& e) {
                return e.id == QLatin1String(DeviceRemoteModel::counterId);
            });
        if (counter == entries.cend())
            co_return;
        const auto token = co_await pushMessaging().registrationToken();
        if (!token)
            co_return;
        const auto stored = localStorage.getDeviceId();
        const auto mine =
            std::find_if(entries.cbegin(), entries.cend(),
                         [&](const DeviceRemoteModel& e) { return e.token == token; });

        if (mine != entries.cend()) {
            // Known to the registry: its number wins, also after the device's data were cleared.
            if (stored != mine->value)
                localStorage.setDeviceId(mine->value);
            co_return;
        }
        const int next = counter->value + 1;
        co_await cloudStore().set(
            QStringLiteral("devices/current"),
            rec::encode(DeviceRemoteModel{counter->id, next, counter->token}));
        const QString uuid = newTimeUuid();
        co_await cloudStore().set(QStringLiteral("devices/") + uuid,
                                  rec::encode(DeviceRemoteModel{uuid, next, *token}));
        localStorage.setDeviceId(next);
    } catch (...) {
    }
}
