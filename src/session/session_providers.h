#pragma once

// The shared values of the order session: the open orders, and the selected order's collection,
// request history and bill lines. Each is created on first use by the registry; those of the
// selected order recompute whenever the session's state changes.

#include "base/models/order_model.h"
#include "base/models/product_checkout_model.h"
#include "base/models/product_order_time_model.h"
#include "base/models/product_selecting_model.h"
#include "base/state/async_value.h"

#include <optional>
#include <vector>

// The open orders offered to the waiter; keeps the selected order up to date (or clears it
// when the server no longer lists it).
Async<std::vector<OrderModel>>& ordersProvider();
// The selection of the selected order (the cart's collection); nothing without one.
Async<std::optional<ProductSelectingModel>>& productsSelectingByOrderProvider();
// The selected order's request history of one dish, newest first.
Async<std::vector<ProductOrderTimeModel>>& orderTimeForProduct(int productId);
// The bill lines of the selected order.
Async<std::vector<ProductCheckoutModel>>& productCheckoutProvider();
// Their total; 0.0 while they load or when they failed.
Async<double>& priceProductCheckoutProvider();

// Waits until the value has finished computing; true when it holds data. Read the value
// afterwards with value(): unlike future(), that leaves the shared value in place.
QCoro::Task<bool> whenSettled(AsyncValue& value);
