#pragma once

// Waits on the event loop. Use this instead of QCoro::sleepFor: QCoro 0.8 destroys that
// timer inside its own timeout signal, which corrupts memory now and then.

#include <QCoroTask>
#include <chrono>

QCoro::Task<> delay(std::chrono::milliseconds duration);
