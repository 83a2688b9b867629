#include "message_ports.h"

#include <QHash>
#include <QMutexLocker>

void SendPort::send(const QVariantList& message) {
    QMutexLocker lock(&m_mutex);
    if (!m_receiver)
        return;
    // Posted: the receiver takes it on its own thread. Its destructor waits for this lock,
    // so it is alive here.
    ReceivePort* receiver = m_receiver;
    QMetaObject::invokeMethod(
        receiver, [receiver, message] { emit receiver->received(message); }, Qt::QueuedConnection);
}

ReceivePort::ReceivePort(QObject* parent)
    : QObject(parent)
    , m_sendPort(std::make_shared<SendPort>()) {
    m_sendPort->m_receiver = this;
}

ReceivePort::~ReceivePort() {
    QMutexLocker lock(&m_sendPort->m_mutex);
    m_sendPort->m_receiver = nullptr;
}

namespace {

struct Names {
    QMutex mutex;
    QHash<QString, std::shared_ptr<SendPort>> ports;
};

Names& names() {
    static Names registry;
    return registry;
}

} // namespace

namespace messagePorts {

bool registerPortWithName(std::shared_ptr<SendPort> port, const QString& name) {
    Names& registry = names();
    QMutexLocker lock(&registry.mutex);
    if (registry.ports.contains(name))
        return false;
    registry.ports.insert(name, std::move(port));
    return true;
}

std::shared_ptr<SendPort> lookupPortByName(const QString& name) {
    Names& registry = names();
    QMutexLocker lock(&registry.mutex);
    return registry.ports.value(name);
}

bool removePortNameMapping(const QString& name) {
    Names& registry = names();
    QMutexLocker lock(&registry.mutex);
    return registry.ports.remove(name) > 0;
}

} // namespace messagePorts
