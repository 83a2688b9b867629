#pragma once

#include "base/json/record.h"

// One entry of the cloud device registry; the entry with id "-1" is the counter.
struct DeviceRemoteModel {
    QString id;
    int value = 0;
    std::optional<QString> token;

    static constexpr const char* counterId = "-1";

    bool operator==(const DeviceRemoteModel&) const = default;
    RECORD(DeviceRemoteModel, FIELD(id, "id"), FIELD(value, "value"), FIELD(token, "token"))
};
