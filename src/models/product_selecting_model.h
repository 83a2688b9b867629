#pragma once

#include "product_model.h"

#include <vector>

// The dishes collected on this device for one order and not yet sent, in the order first added.
struct ProductSelectingModel {
    int orderId = 0;
    std::vector<ProductModel> products;

    bool operator==(const ProductSelectingModel&) const = default;
    RECORD(ProductSelectingModel, FIELD(orderId, "order_id"), FIELD(products, "products"))
};
