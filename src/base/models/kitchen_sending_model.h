#pragma once

#include "product_model.h"

#include <vector>

// What one sending to the kitchen sends: kept on the device with its key until the server has
// answered, and sent again as it was when that answer was lost.
struct KitchenSendingModel {
    std::vector<ProductModel> products;
    QString note;
    double total = 0.0;

    bool operator==(const KitchenSendingModel&) const = default;
    RECORD(KitchenSendingModel, FIELD(products, "products"), FIELD(note, "note"),
           FIELD(total, "total"))
};
