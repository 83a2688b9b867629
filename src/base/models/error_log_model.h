#pragma once

#include "base/json/record.h"
#include "user_model.h"

// One logged action or failure, as stored in the cloud under restaurants/<id>/logs.
// `order` holds the OrderModel's JSON (that record lives with the order code); `createAt`
// is ISO 8601 local time without zone, e.g. 2024-05-01T12:30:45.123456.
struct ErrorLogModel {
    QString action;
    std::optional<UserModel> waiter;
    std::optional<QString> ipConfig;
    std::optional<QString> ipNetwork;
    std::optional<QString> wifiName;
    std::optional<QString> errorMessage;
    std::optional<QString> createAt;
    rec::Json order;
    std::optional<QString> api;
    rec::Json request;
    rec::Json response;
    std::optional<QString> modelInterface;
    std::optional<QString> appVersion;
    std::optional<int> deviceId;

    bool operator==(const ErrorLogModel&) const = default;
    RECORD(ErrorLogModel, FIELD(action, "action"), FIELD(waiter, "waiter"),
           FIELD(ipConfig, "ip_config"), FIELD(ipNetwork, "ip_network"),
           FIELD(wifiName, "wifi_name"), FIELD(errorMessage, "error_message"),
           FIELD(createAt, "create_at"), FIELD(order, "order"), FIELD(api, "api"),
           FIELD(request, "request"), FIELD(response, "response"),
           FIELD(modelInterface, "model_interface"), FIELD(appVersion, "app_version"),
           FIELD(deviceId, "device_id"))
};
