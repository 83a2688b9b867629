#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// "/v1/confirm-orders" (send dishes to the kitchen or cancel them) and the bill
// "/v1/orders-for-table".
void registerOrderRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
