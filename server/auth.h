#pragma once

#include "database.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace demo {

// Issues a new bearer token for a waiter, valid for `lifetime`; only its digest is kept.
std::string issueToken(Database& db, std::int64_t waiterId, std::chrono::milliseconds lifetime);
// The waiter id of the request's bearer token; throws HttpError 401 for a missing, unknown,
// expired or revoked token.
std::int64_t requireWaiter(Database& db, const httplib::Request& req);
// Revokes the request's bearer token (401 when it is not a valid one).
void revokeToken(Database& db, const httplib::Request& req);

} // namespace demo
