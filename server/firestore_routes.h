#pragma once

#include "server_context.h"

#include <httplib.h>

namespace demo {

// The part of the Cloud Firestore REST API (v1 wire format) that the app's cloud client uses:
// list a collection, read, create, set and delete documents, at any nesting depth.
void registerFirestoreRoutes(httplib::Server& server, ServerContext& ctx);

} // namespace demo
