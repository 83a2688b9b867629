/*
 * Runs a zero-interval timer while objects are incubating, builds for up to sliceMs per tick, and
 * stops at count zero.
 */
#include "slice_incubation.h"

#include <QTimerEvent>

void SliceIncubationController::incubatingObjectCountChanged(int count) {
    if (count > 0 && !m_turns.isActive())
        m_turns.start(0, this);
    else if (count == 0)
        m_turns.stop();
}

void SliceIncubationController::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_turns.timerId())
        return QObject::timerEvent(event);
    incubateFor(sliceMs);
}
