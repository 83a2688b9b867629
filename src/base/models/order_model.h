#pragma once

#include "base/json/record.h"

// One open table order. `name` joins the names of its tables with ",".
struct OrderModel {
    int id = 0;
    QString name;
    QString misc;

    bool operator==(const OrderModel&) const = default;
    RECORD(OrderModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(misc, "misc"))

    // What a create request sends in place of an order: the server gives out the id.
    static OrderModel placeholder() { return {0, QStringLiteral("name"), QStringLiteral("misc")}; }
};
