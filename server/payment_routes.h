#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// The payment of an order: recorded, its table freed, its points and coupons spent, and its
// bill printed at the bill printers.
void registerPaymentRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
