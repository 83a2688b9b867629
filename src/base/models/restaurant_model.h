/*
 * Pairs a restaurant's fields with their JSON keys; only the id is a plain value.
 */
#pragma once

#include "base/json/record.h"

struct RestaurantModel {
    int id = 0;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> address;
    std::optional<int> tableStatus;
    std::optional<QString> currentStatus;
    std::optional<QString> image;
    std::optional<QString> logo;

    /* Compares field by field, so an absent name differs from an empty one. */
    bool operator==(const RestaurantModel&) const = default;
    RECORD(RestaurantModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(description, "description"),
           FIELD(address, "address"), FIELD(tableStatus, "table_status"),
           FIELD(currentStatus, "current_status"), FIELD(image, "image"), FIELD(logo, "logo"))
};
