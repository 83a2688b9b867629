#include "app_check.h"

#include "dialog_service.h"
#include "local_network_service.h"

std::function<void(bool checking)>& checkLocalNetworkEventHook() {
    static std::function<void(bool)> hook;
    return hook;
}

QCoro::Task<> checkLocalNetwork(std::function<void()> followUp, QPointer<QObject> screen) {
    if (const auto& hook = checkLocalNetworkEventHook())
        hook(true);
    const bool ok = co_await LocalNetworkService::checkNetwork();
    if (const auto& hook = checkLocalNetworkEventHook())
        hook(false);
    if (!screen)
        co_return;
    if (ok) {
        if (followUp)
            followUp();
    } else {
        DialogService::current().showMessage(
            QStringLiteral("Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại"));
    }
}
