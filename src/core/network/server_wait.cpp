#include "server_wait.h"

#include <QQmlEngine>

WaitStopped::WaitStopped() : std::runtime_error("Đã huỷ chờ máy chủ") {}

ServerWait& ServerWait::instance() {
    static auto* wait = new ServerWait();
    return *wait;
}

ServerWait* ServerWait::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void ServerWait::stopWaiting() {
    ++m_stops;
    emit stopped();
}
