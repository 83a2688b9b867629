#pragma once

#include "base/json/model_interface.h"
#include "sub_category_model.h"

#include <vector>

// One menu category; its id is also the category id of the dishes listed directly in it.
struct CategoryModel {
    int id = 0;
    QString title;
    std::optional<QString> slug;
    std::optional<QString> description;
    std::optional<QString> image;
    std::optional<std::vector<SubCategoryModel>> children;

    bool operator==(const CategoryModel&) const = default;
    RECORD(CategoryModel, FIELD(id, "id"), FIELD(title, "title"), FIELD(slug, "slug"),
           FIELD(description, "description"), FIELD(image, "image"), FIELD(children, "children"))

    bool hasChildren() const { return children && !children->empty(); }

    static QString getModelInterface() { return rec::namedModelInterface<Self>(); }
};
