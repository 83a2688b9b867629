#include "attempt_limit.h"

#include "http_util.h"

#include <algorithm>

namespace demo {

AttemptLimit::AttemptLimit(int attempts, std::chrono::milliseconds window)
    : attempts_(static_cast<std::size_t>(std::max(attempts, 1)))
    , window_(window) {}

AttemptLimit::Clock::time_point AttemptLimit::begin(const std::string& address) {
    const auto now = Clock::now();
    const std::lock_guard<std::mutex> guard(mutex_);
    // Addresses whose tries are all old are dropped, so the map holds recent addresses only.
    for (auto entry = tries_.begin(); entry != tries_.end();) {
        std::erase_if(entry->second, [&](Clock::time_point t) { return now - t >= window_; });
        entry = entry->second.empty() ? tries_.erase(entry) : std::next(entry);
    }
    auto& tries = tries_[address];
    if (tries.size() >= attempts_) {
        const auto wait = std::chrono::ceil<std::chrono::seconds>(
            *std::min_element(tries.begin(), tries.end()) + window_ - now);
        throw HttpError(429, "Bạn đã thử quá nhiều lần, vui lòng thử lại sau " +
                                 std::to_string(std::max<std::int64_t>(wait.count(), 1)) + " giây");
    }
    tries.push_back(now);
    return now;
}

void AttemptLimit::succeeded(const std::string& address, Clock::time_point started) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto entry = tries_.find(address);
    if (entry == tries_.end()) {
        return;
    }
    const auto it = std::find(entry->second.begin(), entry->second.end(), started);
    if (it != entry->second.end()) {
        entry->second.erase(it);
    }
}

} // namespace demo
