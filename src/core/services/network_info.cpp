#include "network_info.h"

#include <QCoroFuture>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QtConcurrent>

namespace {

bool isWireless(const QNetworkInterface& iface) {
    return iface.type() == QNetworkInterface::Wifi ||
           QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(iface.name()));
}

std::optional<QString> findWifiIp() {
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!iface.flags().testFlag(QNetworkInterface::IsUp) || !isWireless(iface))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return std::nullopt;
}

// Blocking D-Bus calls; run on a worker thread.
std::optional<QString> findWifiName() {
    const QString service = QStringLiteral("org.freedesktop.NetworkManager");
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusInterface manager(service, QStringLiteral("/org/freedesktop/NetworkManager"), service,
                           bus);
    if (!manager.isValid())
        return std::nullopt;
    const QVariant value = manager.property("ActiveConnections");
    QList<QDBusObjectPath> active;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> active;
    else
        active = value.value<QList<QDBusObjectPath>>();
    for (const QDBusObjectPath& path : active) {
        QDBusInterface connection(
            service, path.path(),
            QStringLiteral("org.freedesktop.NetworkManager.Connection.Active"), bus);
        if (connection.property("Type").toString() == QLatin1String("802-11-wireless")) {
            const QString id = connection.property("Id").toString();
            if (!id.isEmpty())
                return id;
        }
    }
    return std::nullopt;
}

class LinuxNetworkInfo : public NetworkInfo {
public:
    QCoro::Task<std::optional<QString>> wifiIp() override { co_return findWifiIp(); }
    QCoro::Task<std::optional<QString>> wifiName() override {
        co_return co_await QtConcurrent::run(findWifiName);
    }
};

std::shared_ptr<NetworkInfo>& installedNetworkInfo() {
    static auto* info = new std::shared_ptr<NetworkInfo>(std::make_shared<LinuxNetworkInfo>());
    return *info;
}

} // namespace

NetworkInfo& networkInfo() {
    return *installedNetworkInfo();
}

void setNetworkInfo(std::shared_ptr<NetworkInfo> info) {
    installedNetworkInfo() = info ? std::move(info) : std::make_shared<LinuxNetworkInfo>();
}
