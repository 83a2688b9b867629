#pragma once

#include "base/json/record.h"

// One ready-made restaurant configuration: a document of the cloud collection "configs", and
// the chosen one remembered on the device under "restaurant_config".
struct RestaurantConfigModel {
    QString address;
    QString ip;
    QString name;
    bool orderOnline = false;
    int style = 1;
    std::optional<bool> isLocal;
    std::optional<bool> active;

    bool operator==(const RestaurantConfigModel&) const = default;
    RECORD(RestaurantConfigModel, FIELD(address, "address"), FIELD(ip, "ip"), FIELD(name, "name"),
           FIELD(orderOnline, "order_online"), FIELD(style, "style"), FIELD(isLocal, "is_local"),
           FIELD(active, "active"))
};
