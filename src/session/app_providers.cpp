#include "app_providers.h"

#include "base/state/registry.h"
#include "configs/api_config.h"
#include "configs/custom_style.h"
#include "configs/string_config.h"
#include "core/storages/local_storage.h"

#include "base/state/delay.h"

namespace {

std::chrono::milliseconds loginDelay = defaultCheckLoginDelay;

QStringList& settingsReset() {
    static QStringList reset;
    return reset;
}

// A setting stored with a value of another type (as a hand-seeded sqlite3 row can be) would
// stop every start: it goes back to its default, and the waiter is told. In a store that cannot
// be written either, the error of the second read goes through and the check fails with it.
template <class Read> auto readOrReset(const char* key, const QString& what, Read read) {
    try {
        return read();
    } catch (const StorageError& e) {
        qWarning("Stored setting %s unreadable, reset to its default: %s", key, e.what());
        localStorageProvider().remove(key);
        if (!settingsReset().contains(what))
            settingsReset() << what;
        return read();
    }
}

QCoro::Task<bool> checkLogin() {
    const QString token =
        readOrReset(LocalStorage::token, QStringLiteral("phiên đăng nhập (vui lòng đăng nhập lại)"),
                    [] { return localStorageProvider().getToken(); });
    ApiConfig::changeApi(
        readOrReset(LocalStorage::apiUrlConfig,
                    QStringLiteral("địa chỉ máy chủ (vui lòng vào Thiết lập để nhập lại)"),
                    [] { return localStorageProvider().getApiUrl(); }));
    CustomStyle::instance().updateStyle(
        readOrReset(LocalStorage::appStyle, QStringLiteral("kiểu giao diện"),
                    [] { return localStorageProvider().getStyle(); }));
    co_await delay(loginDelay);
    co_return !token.isEmpty();
}

QCoro::Task<LoginRepository> readUserInfo() {
    auto record = localStorageProvider().getDataLogin();
    if (!record)
        throw std::runtime_error(StringConfig::noInformation.toStdString());
    co_return std::move(*record);
}

} // namespace

QString startNotice() {
    if (settingsReset().isEmpty())
        return {};
    return QStringLiteral("Cài đặt lưu trên máy bị hỏng nên đã được đặt lại mặc định:\n- ") +
           settingsReset().join(QStringLiteral("\n- ")) +
           QStringLiteral("\nCác món đã chọn và dữ liệu khác trên máy vẫn giữ nguyên.");
}

void acknowledgeStartNotice() {
    settingsReset().clear();
}

std::chrono::milliseconds checkLoginDelay() {
    return loginDelay;
}
void setCheckLoginDelay(std::chrono::milliseconds delay) {
    loginDelay = delay;
}

Async<bool>& checkLoginProvider() {
    return Registry::instance().get<Async<bool>>(QStringLiteral("checkLogin"),
                                                 [] { return new Async<bool>(checkLogin); });
}

Async<LoginRepository>& userInfoProvider() {
    return Registry::instance().get<Async<LoginRepository>>(
        QStringLiteral("userInfo"), [] { return new Async<LoginRepository>(readUserInfo); });
}
