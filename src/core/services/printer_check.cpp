#include "printer_check.h"

#include "local_network_service.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QTcpSocket>

namespace {

class TcpPrinterProbe : public PrinterProbe {
public:
    QCoro::Task<bool> canConnect(QString address, int port) override {
        co_return co_await tcpConnects(std::move(address), port, PrinterCheck::connectTimeout);
    }
};

std::shared_ptr<PrinterProbe>& probeSlot() {
    static auto* slot = new std::shared_ptr<PrinterProbe>();
    return *slot;
}

} // namespace

QCoro::Task<bool> tcpConnects(QString address, int port, std::chrono::milliseconds timeout) {
    if (port <= 0 || port > 0xFFFF)
        co_return false;
    QTcpSocket socket;
    const QDeadlineTimer deadline(timeout);
    socket.connectToHost(address, quint16(port));
    // A refusal ends in UnconnectedState at once; only silence runs into the deadline.
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        co_await qCoro(&socket, &QAbstractSocket::stateChanged,
                       std::chrono::milliseconds(deadline.remainingTime()));
    }
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}

std::shared_ptr<PrinterProbe> PrinterCheck::probe() {
    static auto* tcp = new std::shared_ptr<PrinterProbe>(std::make_shared<TcpPrinterProbe>());
    return probeSlot() ? probeSlot() : *tcp;
}

void PrinterCheck::setProbe(std::shared_ptr<PrinterProbe> probe) {
    probeSlot() = std::move(probe);
}

QCoro::Task<bool> LocalNetworkService::checkPrinter(QString address, int port) {
    try {
        const std::shared_ptr<PrinterProbe> probe = PrinterCheck::probe();
        co_return co_await probe->canConnect(std::move(address), port);
    } catch (...) {
        co_return false;
    }
}
