#pragma once

#include "product_order_time_model.h"

#include <vector>

// What was sent or cancelled on this device for one order, in time order.
struct OrderTimeModel {
    int orderId = 0;
    std::vector<ProductOrderTimeModel> products;

    bool operator==(const OrderTimeModel&) const = default;
    RECORD(OrderTimeModel, FIELD(orderId, "order_id"), FIELD(products, "products"))
};
