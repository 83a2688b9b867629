#pragma once

#include "database.h"

#include <httplib.h>

#include <cstdint>
#include <string>

namespace demo {

// Issues a new bearer token for a waiter; only its digest is kept.
std::string issueToken(Database& db, std::int64_t waiterId);
// The waiter id of the request's bearer token; throws HttpError 401 otherwise.
std::int64_t requireWaiter(Database& db, const httplib::Request& req);

} // namespace demo
