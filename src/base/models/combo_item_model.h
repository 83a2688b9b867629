#pragma once

#include "base/json/record.h"

// One part of a combo dish, read from the dish's description.
struct ComboItemModel {
    std::optional<QString> name;
    std::optional<QString> image;

    bool operator==(const ComboItemModel&) const = default;
    RECORD(ComboItemModel, FIELD(name, "name"), FIELD(image, "image"))
};
