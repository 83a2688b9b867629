#pragma once

#include "base/json/model_interface.h"
#include "base/json/record.h"

// One network printer serving an order; `type` says which dishes it prints (matched against
// the dishes' printerType).
struct IpOrderModel {
    QString ip;
    int port = 0;
    int type = 0;

    bool operator==(const IpOrderModel&) const = default;
    RECORD(IpOrderModel, FIELD(ip, "ip"), FIELD(port, "port"), FIELD(type, "type"))

    static QString getModelInterface() { return rec::namedModelInterface<Self>(); }
};
