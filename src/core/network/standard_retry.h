#pragma once

// The retry policy around one request: only transport failures (NetworkError) are retried,
// at most three attempts in all, with a randomised exponential wait between them. Any
// answer, whatever its status, ends the retrying. A request that must not be repeated once it
// may have reached the server (`repeatSent` false) is retried only when its connection was
// never made.

#include "http_transport.h"
#include "server_wait.h"

#include <QCoroTask>
#include <chrono>
#include <functional>

struct RetryPolicy {
    static constexpr int maxAttempts = 3;
    static constexpr std::chrono::milliseconds firstDelay{200};
    static constexpr double randomizationFactor = 0.25;
    static constexpr std::chrono::milliseconds maxDelay{std::chrono::seconds(30)};

    // The wait after `failedAttempts` failures (1 or 2), given r uniform in [0, 1).
    static std::chrono::milliseconds delayFor(int failedAttempts, double r);

    // Seams for tests: the random source and the way a wait is spent.
    static std::function<double()>& randomSource();
    static std::function<QCoro::Task<>(std::chrono::milliseconds)>& sleeper();
    // Back to the real random source and timer.
    static void restoreDefaults();
};

// The failure passed on is ConnectionNotMade only when no attempt may have reached the server.
template <class Call> auto standardRetry(Call call, bool repeatSent = true) -> decltype(call()) {
    // A "Huỷ chờ" during the wait between attempts ends the retrying too.
    const int stops = ServerWait::instance().stops();
    bool maybeSent = false;
    for (int attempt = 1;; ++attempt) {
        try {
            co_return co_await call();
        } catch (const ConnectionNotMade& notMade) {
            if (attempt >= RetryPolicy::maxAttempts) {
                if (maybeSent)
                    throw NetworkError(notMade.what());
                throw;
            }
        } catch (const NetworkError&) {
            maybeSent = true;
            if (!repeatSent || attempt >= RetryPolicy::maxAttempts)
                throw;
        }
        co_await RetryPolicy::sleeper()(
            RetryPolicy::delayFor(attempt, RetryPolicy::randomSource()()));
        if (ServerWait::instance().stops() != stops)
            throw WaitStopped();
    }
}
