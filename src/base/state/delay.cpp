#include "delay.h"

#include <QCoroSignal>
#include <QTimer>

QCoro::Task<> delay(std::chrono::milliseconds duration) {
    // On the heap and deleted later: the timer must outlive the emission that resumes us.
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->start(duration);
    co_await qCoro(timer, &QTimer::timeout);
    timer->deleteLater();
}
