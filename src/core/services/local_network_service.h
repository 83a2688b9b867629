#pragma once

// Whether the configured server's host answers a ping.

#include "pinger.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class LocalNetworkService {
public:
    static QCoro::Task<bool> checkNetwork();

    // The host and port taken from a base URL: the text after "http://" or "https://" up
    // to the first "/", without the port. Nothing when the URL cannot be split that way.
    static std::optional<PingTarget> pingTarget(const QString& baseUrl);

    // Seam for tests; null restores the system pinger.
    static void setPinger(std::shared_ptr<Pinger> pinger);

    // Whether a network printer accepts a TCP connection (printer_check.cpp).
    static QCoro::Task<bool> checkPrinter(QString address, int port);
};
