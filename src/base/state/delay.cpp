#include "delay.h"

#include <QCoroTimer>
#include <QTimer>

QCoro::Task<> delay(std::chrono::milliseconds duration) {
    // On the heap and deleted later: the timer must outlive the emission that resumes us.
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->start(duration);
    // QCoro's timer awaiter, not its signal one: Qt emits timeout() with no argument where the
    // signal awaiter expects its private tag (undefined behaviour the sanitizer stops on).
    co_await timer;
    timer->deleteLater();
}
