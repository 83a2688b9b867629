/*
 * Runs a network check ahead of an action, then either starts the action or shows why it cannot go
 * on. checkLocalNetwork() brackets the awaited check with a true and a false call of the shared
 * hook, and leaves the wording of a failure to unreachableMessage().
 */
#include "app_check.h"

#include "configs/api_config.h"
#include "core/services/local_network_service.h"
#include "session/dialog_service.h"

std::function<void(bool checking)>& checkLocalNetworkEventHook() {
    static std::function<void(bool)> hook;
    return hook;
}

QString unreachableMessage(const QString& baseUrl, bool nameAddress) {
    const QString network =
        QStringLiteral("Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại");
    if (!nameAddress)
        return network;
    if (baseUrl.isEmpty())
        return QStringLiteral("Thiết bị chưa được thiết lập địa chỉ máy chủ, vui lòng vào "
                              "Thiết lập để nhập địa chỉ");
    if (!LocalNetworkService::pingTarget(baseUrl))
        return QStringLiteral("Địa chỉ máy chủ không hợp lệ: %1\nVui lòng vào Thiết lập để sửa "
                              "lại")
            .arg(baseUrl);
    return network + QStringLiteral("\nMáy chủ đã thử: ") + baseUrl;
}

QCoro::Task<> checkLocalNetwork(std::function<void()> followUp, QPointer<QObject> screen,
                                bool nameAddress) {
    if (const auto& hook = checkLocalNetworkEventHook())
        hook(true);
    const bool ok = co_await LocalNetworkService::checkNetwork();
    // Looked up again, because the hook may have been replaced or cleared during the wait.
    if (const auto& hook = checkLocalNetworkEventHook())
        hook(false);
    // Tested only after the hook's false call, so a check display is ended even when the calling
    // screen has gone.
    if (!screen)
        co_return;
    if (ok) {
        if (followUp)
            followUp();
    } else {
        DialogService::current().showMessage(unreachableMessage(ApiConfig::baseUrl, nameAddress));
    }
}
