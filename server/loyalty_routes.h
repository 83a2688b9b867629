#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// Customers, their policies and coupons: finding and creating a customer, holding and
// releasing coupons.
void registerLoyaltyRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
