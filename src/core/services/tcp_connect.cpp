#include "tcp_connect.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QTcpSocket>

QCoro::Task<bool> tcpConnects(QString host, int port, std::chrono::milliseconds timeout) {
    if (port <= 0 || port > 0xFFFF)
        co_return false;
    QTcpSocket socket;
    const QDeadlineTimer deadline(timeout);
    socket.connectToHost(host, quint16(port));
    // A refusal ends in UnconnectedState at once; only silence runs into the deadline.
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        const std::chrono::milliseconds left(qMax<qint64>(1, deadline.remainingTime()));
        co_await qCoro(&socket, &QAbstractSocket::stateChanged, left);
    }
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}
