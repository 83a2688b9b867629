#include "device_provider.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "core/storages/local_storage.h"
#include "network_info.h"

namespace {

QCoro::Task<QStringList> readDevice() {
    const auto deviceId = localStorageProvider().getDeviceId();
    const auto ip = co_await networkInfo().wifiIp();
    const auto wifi = co_await networkInfo().wifiName();
    co_return QStringList{deviceId ? QString::number(*deviceId) : StringConfig::unknown,
                          ip.value_or(StringConfig::unknown), wifi.value_or(StringConfig::unknown)};
}

} // namespace

Async<QStringList>& deviceProvider() {
    return Registry::instance().get<Async<QStringList>>(QStringLiteral("deviceProvider"), [] {
        return new Async<QStringList>(readDevice, [](const QStringList& v) { return QVariant(v); });
    });
}
