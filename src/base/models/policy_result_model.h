#pragma once

#include "base/json/record.h"

// One discount the server granted when the policies were applied (a voucher).
struct PolicyResultModel {
    QString name;
    double total = 0.0;

    bool operator==(const PolicyResultModel&) const = default;
    RECORD(PolicyResultModel, FIELD(name, "name"), FIELD(total, "total"))
};
