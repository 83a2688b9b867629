/*
 * Pairs a sub-category's fields with their JSON keys; id and title are plain values, while the
 * other texts may be absent.
 */
#pragma once

#include "base/json/record.h"

struct SubCategoryModel {
    int id = 0;
    QString title;
    std::optional<QString> slug;
    std::optional<QString> description;
    std::optional<QString> image;

    bool operator==(const SubCategoryModel&) const = default;
    RECORD(SubCategoryModel, FIELD(id, "id"), FIELD(title, "title"), FIELD(slug, "slug"),
           FIELD(description, "description"), FIELD(image, "image"))
};
