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

// The collected total: unit price (0 when unreadable) times the portions, over the dishes.
double collectedTotal(const std::vector<ProductModel>& products);

// Takes the portions of `sent` out of `collected`, dish by dish; a dish left without portions
// goes, and dishes added since the sending stay.
void takeOutPortions(std::vector<ProductModel>& collected, const std::vector<ProductModel>& sent);
// Adds the portions back, dish by dish: to the dish when it is collected, else as a new line.
void addPortions(std::vector<ProductModel>& collected, const std::vector<ProductModel>& portions);
