#pragma once

// The action log, the restaurant document and the device registry in the cloud store.
// Every operation runs only when isAndroid is true and swallows its own failures; the
// action log's records also go to the support log on the device, on every platform.

#include "base/models/error_log_model.h"
#include "base/models/restaurant_model.h"

#include <QCoroTask>
#include <QString>

class FirestoreService {
public:
    // Completes the record (waiter, addresses, network, time, version, device number) and
    // writes it with its notification and administrator alert. Callers do not wait for it.
    static QCoro::Task<> pushErrorLogs(ErrorLogModel log);
    static QCoro::Task<> checkRestaurant(std::optional<RestaurantModel> restaurant);
    // Gives this tablet its number in the registry, or takes back the registry's.
    static QCoro::Task<> checkDevices();

    // Paths of the ready-made configurations and of the published update.
    static QString getRestaurantConfigsRef() { return QStringLiteral("configs"); }
    static QString getAppUpdateRef() { return QStringLiteral("app/update"); }

    // The restaurant id as written in cloud paths: decimal, or "null" when there is none.
    static QString restaurantKey(const std::optional<RestaurantModel>& restaurant);
};

// Local time now as ISO 8601 without zone, with microseconds: 2024-05-01T12:30:45.123000.
QString isoLocalNow();
