#pragma once

// A loopback port with nothing listening on it: a connection there is refused at once.

#include <QTcpServer>

inline int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}
