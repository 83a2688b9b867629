#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// "/v2/list-table-using" (tables, open orders and the printers of an order) and
// "/v1/make-dine-in-orders" (create, move and cancel a table order).
void registerTableRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
