#include "firestore_service.h"

#include "base/models/device_remote_model.h"
#include "base/models/notification_log_model.h"
#include "cloud_store.h"
#include "configs/api_config.h"
#include "configs/app_config.h"
#include "core/network/app_helper.h"
#include "core/storages/local_storage.h"
#include "firebase_message_service.h"
#include "network_info.h"
#include "push_messaging.h"
#include "support_log.h"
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
    // Kept on the device on every platform, also when the cloud is out of reach.
    support_log::record(log);
    if (!isAndroid)
        co_return;
    try {
        const auto login = localStorageProvider().getDataLogin();
        const auto restaurant = login ? login->restaurant : std::nullopt;
        const auto ip = co_await networkInfo().wifiIp();
        const auto wifi = co_await networkInfo().wifiName();
        const auto deviceId = localStorageProvider().getDeviceId();

        log.waiter = login ? login->waiter() : std::nullopt;
        log.ipConfig = ApiConfig::baseUrl;
        log.ipNetwork = ip.value_or(QStringLiteral("null"));
        log.wifiName = wifi.value_or(QStringLiteral("null"));
        if (!log.createAt)
            log.createAt = isoLocalNow();
        log.appVersion = AppConfig::version;
        log.deviceId = deviceId;

        co_await checkRestaurant(restaurant);
        // Held across the writes: a store replaced meanwhile lives until they end.
        const std::shared_ptr<CloudStore> store = cloudStore().shared_from_this();
        const QString logs = QStringLiteral("restaurants/%1/logs").arg(restaurantKey(restaurant));
        const rec::Json logJson = rec::encode(log);
        co_await store->add(logs, logJson);

        NotificationLogModel notification;
        notification.createAt = isoLocalNow();
        notification.error = log.errorMessage.value_or(QString());
        notification.title =
            restaurant && restaurant->name ? *restaurant->name : QStringLiteral("Notification");
        notification.logo = restaurant && restaurant->logo ? *restaurant->logo : QString();
        const QString notifications = QStringLiteral("notifications");
        const rec::Json notificationJson = rec::encode(notification);
        co_await store->add(notifications, notificationJson);

        const QString alert = log.action + QLatin1Char('\n') + log.errorMessage.value_or(QString());
        co_await FirebaseMessageService::sendNotificationForAdmin(alert);
    } catch (...) {
        // The log is best effort: what was written stays, the rest is dropped quietly.
    }
}

QCoro::Task<> FirestoreService::checkRestaurant(std::optional<RestaurantModel> restaurant) {
    try {
        const std::shared_ptr<CloudStore> store = cloudStore().shared_from_this();
        const QString key = restaurantKey(restaurant);
        const QString collection = QStringLiteral("restaurants");
        const auto existing = co_await store->documents(collection);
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
        const QString path = QStringLiteral("restaurants/") + key;
        co_await store->set(path, data);
    } catch (...) {
    }
}

QCoro::Task<> FirestoreService::checkDevices() {
    if (!isAndroid)
        co_return;
    try {
        const std::shared_ptr<CloudStore> store = cloudStore().shared_from_this();
        const QString collection = QStringLiteral("devices");
        const QList<CloudDocument> documents = co_await store->documents(collection);
        QList<DeviceRemoteModel> entries;
        for (const CloudDocument& document : documents)
            entries.append(rec::fromJson<DeviceRemoteModel>(document.data));

        std::optional<DeviceRemoteModel> counter;
        for (const DeviceRemoteModel& entry : entries)
            if (!counter && entry.id == QLatin1String(DeviceRemoteModel::counterId))
                counter = entry;
        if (!counter)
            co_return;
        const auto token = co_await pushMessaging().registrationToken();
        if (!token)
            co_return;
        const auto stored = localStorageProvider().getDeviceId();
        std::optional<DeviceRemoteModel> mine;
        for (const DeviceRemoteModel& entry : entries)
            if (!mine && entry.token == token)
                mine = entry;

        if (mine) {
            // Known to the registry: its number wins, also after the device's data were cleared.
            if (stored != mine->value)
                localStorageProvider().setDeviceId(mine->value);
            co_return;
        }
        const int next = counter->value + 1;
        const QString counterPath = QStringLiteral("devices/current");
        const rec::Json counterJson =
            rec::encode(DeviceRemoteModel{counter->id, next, counter->token});
        co_await store->set(counterPath, counterJson);
        const QString uuid = newTimeUuid();
        const QString minePath = QStringLiteral("devices/") + uuid;
        const rec::Json mineJson = rec::encode(DeviceRemoteModel{uuid, next, *token});
        co_await store->set(minePath, mineJson);
        localStorageProvider().setDeviceId(next);
    } catch (...) {
    }
}
