#pragma once

namespace demo {

// Ends the keep-alive wait of every connection to the server on `port` (its listening socket
// must be closed already): the HTTP library would otherwise wait out each client's idle time
// before it stops. Answers being written still go out; only reading ends.
void closeIdleConnections(int port);

} // namespace demo
