#pragma once

// A pinger whose answer the test sets; counts the pings.

#include "core/services/pinger.h"

class FixedPinger : public Pinger {
public:
    bool reachable = true;
    int pings = 0;

    QCoro::Task<bool> ping(PingTarget) override {
        ++pings;
        co_return reachable;
    }
};
