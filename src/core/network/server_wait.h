#pragma once

// "Huỷ chờ": the waiter stops waiting for the server. Every request waiting for its answer at
// that moment ends with WaitStopped, as a time-out would end it early; the request itself is
// not cancelled, so a flow treats it as an answer lost on its way.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <stdexcept>

class QQmlEngine;
class QJSEngine;

class WaitStopped : public std::runtime_error {
public:
    WaitStopped();
};

class ServerWait : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static ServerWait& instance();
    static ServerWait* create(QQmlEngine*, QJSEngine*);

    // Stops every wait running now; requests made later wait as usual.
    Q_INVOKABLE void stopWaiting();
    // Counts the stops, so a flow can tell whether one came while it slept between attempts.
    int stops() const { return m_stops; }

signals:
    void stopped();

private:
    int m_stops = 0;
};
