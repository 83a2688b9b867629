#pragma once

#include "base/json/record.h"

// A waiter as the order list names them.
struct WaiterModel {
    int id = 0;
    QString name;

    bool operator==(const WaiterModel&) const = default;
    RECORD(WaiterModel, FIELD(id, "id"), FIELD(name, "name"))
};
