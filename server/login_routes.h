#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// "/v1/login" and the staff access-code check "/v1/qr-code".
void registerLoginRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
