#pragma once

// Builds asynchronously loaded QML (the menu screen) in short slices between the events of the
// screen's thread, so that building a large screen never holds a frame up. Qt's own controller
// gives a window without a threaded render loop slices of a third of a frame or more.

#include <QBasicTimer>
#include <QObject>
#include <QQmlIncubationController>

class SliceIncubationController : public QObject, public QQmlIncubationController {
public:
    // Milliseconds of building per turn of the event loop.
    static constexpr int sliceMs = 4;

protected:
    void incubatingObjectCountChanged(int count) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_turns;
};
