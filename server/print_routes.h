#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// "/v2/print-in-bill-order": prints the kitchen or cancellation ticket on the listed printers.
void registerPrintRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
