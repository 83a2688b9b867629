/*
 * Supplies the two asynchronous values about the stored login: whether a token exists, and the
 * login record itself. Both read local storage and are obtained from the registry under fixed
 * keys.
 */
#include "app_providers.h"

#include "api_config.h"
#include "custom_style.h"
#include "local_storage.h"
#include "registry.h"
#include "string_config.h"

#include "delay.h"

namespace {

std::chrono::milliseconds loginDelay = defaultCheckLoginDelay;

QCoro::Task<bool> checkLogin() {
    // The stored server address and style are applied before the wait, and whether or not a token
    // exists, so the login screen has them too.
    const QString token = localStorage.getToken();
    ApiConfig::changeApi(localStorage.getApiUrl());
    CustomStyle::instance().updateStyle(localStorage.getStyle());
    co_await delay(loginDelay);
    co_return !token.isEmpty();
}

QCoro::Task<LoginRepository> readUserInfo() {
    auto record = localStorage.getDataLogin();
    // A missing record ends the coroutine with an exception, not with an empty record.
    if (!record)
        throw std::runtime_error(StringConfig::noInformation.toStdString());
    co_return std::move(*record);
}

} // namespace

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
