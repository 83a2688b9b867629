#pragma once

// The pinger port: one echo request to a host, answered or not within the wait.

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

struct PingTarget {
    QString host;
    // Used only where this system permits no ICMP socket: then a TCP connection to the
    // server's own port within the same wait stands in for the echo.
    quint16 port = 80;

    bool operator==(const PingTarget&) const = default;
};

class Pinger {
public:
    static inline std::chrono::milliseconds timeout{std::chrono::seconds(2)};
    static constexpr int timeToLive = 255;

    virtual ~Pinger() = default;
    // True when the host answered; never throws.
    virtual QCoro::Task<bool> ping(PingTarget target) = 0;
};

// ICMP echo on a datagram socket, a raw socket when that is refused, TCP as the last resort.
std::shared_ptr<Pinger> systemPinger();

// The TCP stand-in on its own, for hosts where no ICMP socket may be opened.
QCoro::Task<bool> tcpReachable(PingTarget target, std::chrono::milliseconds timeout);
