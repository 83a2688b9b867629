#pragma once

#include "base/json/model_interface.h"
#include "base/models/category_model.h"

#include <vector>

struct CategoryRepositoryData {
    int status = 0;
    std::vector<CategoryModel> data;

    bool operator==(const CategoryRepositoryData&) const = default;
    RECORD(CategoryRepositoryData, FIELD(status, "status"), FIELD(data, "data"))
};

struct CategoryRepository {
    CategoryRepositoryData data;

    bool operator==(const CategoryRepository&) const = default;
    RECORD(CategoryRepository, FIELD(data, "data"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
