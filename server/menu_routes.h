#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// Categories, dishes and the generated pictures of the menu.
void registerMenuRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
