#include "attempt_limit.h"

#include "http_util.h"

#include <algorithm>

namespace demo {

AttemptLimit::AttemptLimit(int attempts, std::chrono::milliseconds window)
    : attempts_(static_cast<std::size_t>(std::max(attempts, 1)))
    , window_(window) {}

void AttemptLimit::check(const std::string& address) {
    const auto now = Clock::now();
    const std::lock_guard<std::mutex> guard(mutex_);
    // Addresses whose tries are all old are dropped, so the map holds recent addresses only.
    for (auto entry = tries_.begin(); entry != tries_.end();) {
        std::erase_if(entry->second, [&](Clock::time_point t) { return now - t >= window_; });
        entry = entry->second.empty() ? tries_.erase(entry) : std::next(entry);
    }
    const auto tries = tries_.find(address);
    if (tries != tries_.end() && tries->second.size() >= attempts_) {
        const auto wait =
            std::chrono::ceil<std::chrono::seconds>(tries->second.front() + window_ - now);
        throw HttpError(429, "Bạn đã thử quá nhiều lần, vui lòng thử lại sau " +
                                 std::to_string(std::max<std::int64_t>(wait.count(), 1)) + " giây");
    }
}

void AttemptLimit::failed(const std::string& address) {
    const std::lock_guard<std::mutex> guard(mutex_);
    tries_[address].push_back(Clock::now());
}

} // namespace demo
