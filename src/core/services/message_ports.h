#pragma once

// Named message ports across threads: a screen opens a ReceivePort and registers its sending
// side under a name; code running on another thread looks the name up and posts to it. A
// message arrives on the receiver's thread as received(); a closed port drops it.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>

class ReceivePort;

// The sending side; any thread may send.
class SendPort {
public:
    void send(const QVariantList& message);

private:
    friend class ReceivePort;
    QMutex m_mutex;
    ReceivePort* m_receiver = nullptr;
};

class ReceivePort : public QObject {
    Q_OBJECT
public:
    explicit ReceivePort(QObject* parent = nullptr);
    ~ReceivePort() override;

    std::shared_ptr<SendPort> sendPort() const { return m_sendPort; }

signals:
    void received(const QVariantList& message);

private:
    std::shared_ptr<SendPort> m_sendPort;
};

// The process-wide registry of port names; every call may come from any thread.
namespace messagePorts {
// False when the name is already taken.
bool registerPortWithName(std::shared_ptr<SendPort> port, const QString& name);
// Nothing when no port has that name.
std::shared_ptr<SendPort> lookupPortByName(const QString& name);
// False when the name was not registered.
bool removePortNameMapping(const QString& name);
} // namespace messagePorts
