#pragma once

// The printer probe: whether a network printer accepts a TCP connection. A printer that
// neither accepts nor refuses within connectTimeout counts as unreachable, so a switched-off
// printer on the network does not hold the waiter for minutes.

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

class PrinterProbe {
public:
    virtual ~PrinterProbe() = default;
    // True when the connection was made; never throws.
    virtual QCoro::Task<bool> canConnect(QString address, int port) = 0;
};

struct PrinterCheck {
    // Tests shorten it.
    static inline std::chrono::milliseconds connectTimeout{std::chrono::seconds(3)};

    // The probe in use: a plain TCP connection unless a test installed another.
    static std::shared_ptr<PrinterProbe> probe();
    // Seam for tests; null restores the TCP probe.
    static void setProbe(std::shared_ptr<PrinterProbe> probe);
};
