#include "standard_retry.h"

#include "base/state/delay.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

std::chrono::milliseconds RetryPolicy::delayFor(int failedAttempts, double r) {
    const double base = double(firstDelay.count()) * std::pow(2.0, failedAttempts);
    const double randomized = base * (1.0 + randomizationFactor * (2.0 * r - 1.0));
    return std::chrono::milliseconds(std::min<qint64>(std::llround(randomized), maxDelay.count()));
}

namespace {
double realRandom() {
    return QRandomGenerator::global()->generateDouble();
}
} // namespace

std::function<double()>& RetryPolicy::randomSource() {
    static std::function<double()> source = realRandom;
    return source;
}

std::function<QCoro::Task<>(std::chrono::milliseconds)>& RetryPolicy::sleeper() {
    static std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep = delay;
    return sleep;
}

void RetryPolicy::restoreDefaults() {
    randomSource() = realRandom;
    sleeper() = delay;
}
