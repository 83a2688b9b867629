#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// A stand-in for the legacy push-message send endpoint: "/fcm/send" records each
// administrator alert, "/fcm/sent" lists what was recorded.
void registerPushRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
