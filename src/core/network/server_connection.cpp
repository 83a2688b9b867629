#include "server_connection.h"

#include "http_transport.h"

#include <QJSEngine>

ServerConnection::ServerConnection(QObject* parent)
    : QObject(parent) {}

ServerConnection& ServerConnection::instance() {
    static ServerConnection connection(nullptr);
    return connection;
}

ServerConnection* ServerConnection::create(QQmlEngine*, QJSEngine*) {
    ServerConnection* connection = &instance();
    QJSEngine::setObjectOwnership(connection, QJSEngine::CppOwnership);
    return connection;
}

void ServerConnection::setReachable(bool reachable) {
    if (reachable == m_reachable)
        return;
    m_reachable = reachable;
    emit reachableChanged();
}

void ServerConnection::noteOutcome(bool answered, const std::exception_ptr& failure) {
    if (!failure) {
        setReachable(answered);
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkError&) {
        setReachable(false);
    } catch (...) {
    }
}
