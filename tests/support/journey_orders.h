#pragma once

#include "base/models/order_model.h"
#include "base/models/product_model.h"

#include <QString>
#include <optional>

// A new order on the first free table of the server the app points at, as the server lists it
// afterwards; id 0 when no table is free or the new order is not listed.
OrderModel newTableOrder();

// The first dish of the menu printed in the kitchen (printer type 2).
ProductModel kitchenDish();

// The order selected on the home screen, `portions` of the dish collected for it and sent to
// the kitchen as the cart does; the message when that failed.
std::optional<QString> orderPortions(const OrderModel& order, const ProductModel& dish,
                                     int portions);
