#include "printer_check.h"

#include "local_network_service.h"
#include "tcp_connect.h"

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
