#include "device_provider.h"

#include "local_storage.h"
#include "network_info.h"
#include "registry.h"

namespace {

const QString unknown = QStringLiteral("Không xác định");

QCoro::Task<QStringList> readDevice() {
    const auto deviceId = localStorage.getDeviceId();
    const auto ip = co_await networkInfo().wifiIp();
    const auto wifi = co_await networkInfo().wifiName();
    co_return QStringList{deviceId ? QString::number(*deviceId) : unknown, ip.value_or(unknown),
                          wifi.value_or(unknown)};
}

} // namespace

Async<QStringList>& deviceProvider() {
    return Registry::instance().get<Async<QStringList>>(QStringLiteral("deviceProvider"), [] {
        return new Async<QStringList>(readDevice, [](const QStringList& v) { return QVariant(v); });
    });
}
