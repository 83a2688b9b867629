#pragma once

// Network information of the device: the Wi-Fi IPv4 address and the network's name.

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class NetworkInfo {
public:
    virtual ~NetworkInfo() = default;
    virtual QCoro::Task<std::optional<QString>> wifiIp() = 0;
    virtual QCoro::Task<std::optional<QString>> wifiName() = 0;
};

NetworkInfo& networkInfo();
void setNetworkInfo(std::shared_ptr<NetworkInfo> info);
