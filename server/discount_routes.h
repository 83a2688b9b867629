#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// The discounts granted for a customer's policy, coupons and points on an order's bill.
void registerDiscountRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
