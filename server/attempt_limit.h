#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// Counts the tries of a guessable secret per client address: after `attempts` tries that did
// not succeed within `window`, the address is answered 429 until the oldest of them is older
// than `window`. A try counts from its start, so tries sent side by side cannot slip past.
class AttemptLimit {
public:
    using Clock = std::chrono::steady_clock;

    AttemptLimit(int attempts, std::chrono::milliseconds window);

    // Starts a try for `address`; throws HttpError 429 while the address is held back.
    Clock::time_point begin(const std::string& address);
    // The try started at `started` succeeded: it does not count.
    void succeeded(const std::string& address, Clock::time_point started);

private:
    const std::size_t attempts_;
    const std::chrono::milliseconds window_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Clock::time_point>> tries_;
};

} // namespace demo
