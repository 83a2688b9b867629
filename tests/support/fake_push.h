#pragma once

// Push messaging and network information as tests arrange them. Answers are copied before
// co_return: QCoro 0.8 moves from whatever a coroutine returns, members included.

#include "core/services/network_info.h"
#include "core/services/push_messaging.h"

class FakePush : public PushMessaging {
public:
    std::optional<QString> token;
    QCoro::Task<std::optional<QString>> registrationToken() override {
        std::optional<QString> answer = token;
        co_return answer;
    }
    void deliver(const rec::Json& data) { emit messageReceived(data); }
};

class FakeNetworkInfo : public NetworkInfo {
public:
    std::optional<QString> ip;
    std::optional<QString> name;
    QCoro::Task<std::optional<QString>> wifiIp() override {
        std::optional<QString> answer = ip;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> wifiName() override {
        std::optional<QString> answer = name;
        co_return answer;
    }
};
