#pragma once

// Whether the restaurant's server answered the app's latest request. RestClient reports every
// outcome: any HTTP answer means it is reachable; a transport failure or a time-out means it
// is not. Screens show the waiter at a glance that the terminal is cut off.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <exception>

class QQmlEngine;
class QJSEngine;

class ServerConnection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)

public:
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit ServerConnection(QObject* parent);

    // The app-wide instance, for C++ and QML alike.
    static ServerConnection& instance();
    static ServerConnection* create(QQmlEngine*, QJSEngine*);

    bool reachable() const { return m_reachable; }
    void setReachable(bool reachable);

    // One request's end: answered (any status), timed out (not answered, no failure), or
    // failed. Only a transport failure counts against the server; other failures say nothing.
    void noteOutcome(bool answered, const std::exception_ptr& failure);

signals:
    void reachableChanged();

private:
    bool m_reachable = true;
};
