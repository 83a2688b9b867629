#pragma once

// Which servers honour Idempotency-Key, learnt from their answers and never assumed: a server
// that honours keys sends a keyed request's key back on its answer. Until a server has shown
// it, every write to it is treated as one that a repetition would apply again.

#include "http_transport.h"

namespace keyed_servers {

// Called with every answer to a request: a keyed request's key echoed marks its server as one
// that honours keys, an answer without it unmarks it.
void noteAnswer(const HttpRequest& request, const HttpResponse& response);
// True once the server at this address (scheme, host and port) has echoed a key.
bool honoursKeys(const QString& url);
// The same for the server the app is set up for (ApiConfig::baseUrl).
bool configuredServerHonoursKeys();
// Forgets every server (tests).
void forget();

} // namespace keyed_servers
