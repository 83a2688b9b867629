#pragma once

// A host counts as reachable when it answers the inner pinger's echo or accepts a TCP connection
// on the target's port, whichever says so first: a server behind a firewall that drops pings
// (Windows' default) still serves HTTP. Both run side by side, so a server that accepts the
// connection is known at once, not after the echo's whole wait. Unreachable only when both said
// no or Pinger::timeout ran out.

#include "pinger.h"

class PingOrConnect : public Pinger {
public:
    explicit PingOrConnect(std::shared_ptr<Pinger> echo);

    QCoro::Task<bool> ping(PingTarget target) override;

private:
    std::shared_ptr<Pinger> m_echo;
};
