#pragma once

#include "base/json/model_interface.h"
#include "base/models/product_model.h"

#include <vector>

struct ProductRepositoryData {
    int status = 0;
    std::optional<std::vector<ProductModel>> data; // absent or null: no dishes

    bool operator==(const ProductRepositoryData&) const = default;
    RECORD(ProductRepositoryData, FIELD(status, "status"), FIELD(data, "data"))
};

struct ProductRepository {
    ProductRepositoryData data;

    bool operator==(const ProductRepository&) const = default;
    RECORD(ProductRepository, FIELD(data, "data"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
