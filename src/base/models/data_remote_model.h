#pragma once

#include "base/json/record.h"

// The data of a remote-configuration push message.
struct DataRemoteModel {
    std::optional<QString> type;
    std::optional<QString> styleId;
    std::optional<QString> ipConfig;
    std::optional<QString> enableOrderOnline;

    bool operator==(const DataRemoteModel&) const = default;
    RECORD(DataRemoteModel, FIELD(type, "type"), FIELD(styleId, "style_id"),
           FIELD(ipConfig, "ip_config"), FIELD(enableOrderOnline, "enable_order_online"))
};
