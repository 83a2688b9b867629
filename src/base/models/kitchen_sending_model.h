#pragma once

#include "product_checkout_model.h"
#include "product_model.h"

#include <optional>
#include <vector>

// What one sending to the kitchen sends: kept on the device with its key until the server has
// answered, and sent again as it was when that answer was lost.
struct KitchenSendingModel {
    std::vector<ProductModel> products;
    QString note;
    double total = 0.0;
    // The order's bill as it was read before sending, for a server that does not honour keys:
    // after a lost answer the bill read again tells whether the server took the dishes.
    std::optional<std::vector<ProductCheckoutModel>> billBefore;

    bool operator==(const KitchenSendingModel&) const = default;
    RECORD(KitchenSendingModel, FIELD(products, "products"), FIELD(note, "note"),
           FIELD(total, "total"), FIELD(billBefore, "bill_before"))
};
