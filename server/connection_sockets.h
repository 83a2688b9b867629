#pragma once

#include <vector>

namespace demo {

// The HTTP library keeps no list of its connections and does not hand its socket to a
// handler, so they are found among the process's open descriptors.

// Every connected socket whose local end is on `port`.
std::vector<int> connectionsToPort(int port);
// The socket of the one connection between local `port` and the peer's `peerPort`, or -1.
int connectionSocket(int port, int peerPort);

} // namespace demo
