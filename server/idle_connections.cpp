#include "idle_connections.h"

#include "connection_sockets.h"

#include <sys/socket.h>

namespace demo {

void closeIdleConnections(int port) {
    for (const int fd : connectionsToPort(port)) {
        ::shutdown(fd, SHUT_RD);
    }
}

} // namespace demo
