/*
 * Pairs a table's fields with their JSON keys; apart from the id, an absent value stays distinct
 * from 0 or empty text.
 */
#pragma once

#include "base/json/record.h"

// One table of the restaurant.
struct TableModel {
    int id = 0;
    std::optional<QString> name;
    std::optional<int> capacity;
    std::optional<int> status;
    std::optional<int> restaurantId;

    bool operator==(const TableModel&) const = default;
    RECORD(TableModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(capacity, "capacity"),
           FIELD(status, "status"), FIELD(restaurantId, "restaurant_id"))
};
