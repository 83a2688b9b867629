#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// Counts the wrong tries of a guessable secret per client address: after `attempts` of them
// within `window`, the address is answered 429 until the oldest is older than `window`. Only
// wrong tries count, so waiters signing in side by side from one address are not held back;
// tries sent side by side can pass the check together, at most one per server thread.
class AttemptLimit {
public:
    using Clock = std::chrono::steady_clock;

    AttemptLimit(int attempts, std::chrono::milliseconds window);

    // Throws HttpError 429 while `address` is held back.
    void check(const std::string& address);
    void failed(const std::string& address);

private:
    const std::size_t attempts_;
    const std::chrono::milliseconds window_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Clock::time_point>> tries_;
};

} // namespace demo
