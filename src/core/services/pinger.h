#pragma once

// The pinger port: whether a host answers within the wait.

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>

struct PingTarget {
    QString host;
    // The server's own port: a TCP connection there answers for a host that drops pings.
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

// The check the app runs: the ICMP echo raced with a TCP connection to the target's port
// (ping_or_connect.h), so a server whose firewall drops pings still counts as reachable.
std::shared_ptr<Pinger> systemPinger();

// ICMP echo alone, on a datagram socket or a raw one when that is refused; no answer where the
// system permits neither.
std::shared_ptr<Pinger> icmpPinger();
