#pragma once

// One TCP connection, opened and closed at once: whether a host accepts connections on a port.
// The printer probe and the server check both ask it.

#include <QCoroTask>
#include <QString>
#include <chrono>

// False when the connection is refused, fails or takes longer than `timeout`; never throws.
QCoro::Task<bool> tcpConnects(QString host, int port, std::chrono::milliseconds timeout);
