/*
 * Derives the start-up route and splash texts on demand from the login check and the stored login
 * record. No route is stored here: a change in either source is passed on as a signal, and readers
 * ask again.
 */
#include "app_state.h"

#include "configs/app_config.h"
#include "session/app_providers.h"

AppState::AppState(QObject* parent)
    : QObject(parent)
    , m_checkLogin(&checkLoginProvider())
    , m_userInfo(&userInfoProvider()) {
    connect(m_checkLogin, &AsyncValue::changed, this, &AppState::routeChanged);
    connect(m_userInfo, &AsyncValue::changed, this, &AppState::splashChanged);
}

// The order decides: loading hides an old error, and an error hides a notice. A finished check
// holding true gives Home only once no notice is left.
AppState::Route AppState::route() const {
    if (!m_checkLogin || m_checkLogin->isLoading())
        return Splash;
    if (m_checkLogin->hasError())
        return Problem;
    if (!startNotice().isEmpty())
        return Notice;
    return m_checkLogin->value().value_or(false) ? Home : Login;
}

QString AppState::startText() const {
    switch (route()) {
    case Problem:
        // Dereferencing the check is fine here, because route() returns Splash when it is null.
        return QStringLiteral("Không đọc được dữ liệu trên máy nên chưa mở được ứng dụng.\n") +
               m_checkLogin->error() +
               QStringLiteral("\nBấm \"Thử lại\"; nếu vẫn lỗi, vui lòng gọi bộ phận kỹ thuật "
                              "của nhà hàng.");
    case Notice:
        return startNotice();
    default:
        return {};
    }
}

void AppState::acknowledgeNotice() {
    acknowledgeStartNotice();
    // Acknowledging does not change the login check, so the signal is sent by hand; startText
    // shares it.
    emit routeChanged();
}

QString AppState::splashTitle() const {
    if (m_userInfo && m_userInfo->hasData()) {
        const auto& restaurant = m_userInfo->value()->restaurant;
        if (restaurant && restaurant->name)
            return restaurant->name->toUpper();
    }
    return AppConfig::appName.toUpper();
}

QString AppState::splashImage() const {
    if (!m_userInfo || !m_userInfo->hasData())
        return {};
    const auto& restaurant = m_userInfo->value()->restaurant;
    return restaurant && restaurant->logo ? *restaurant->logo : QStringLiteral(" ");
}

QString AppState::copyright() {
    return QStringLiteral("© ") + AppConfig::companyName.toUpper();
}

void AppState::refreshLogin() {
    if (m_checkLogin)
        m_checkLogin->refresh();
}

void AppState::refreshUserInfo() {
    if (m_userInfo)
        m_userInfo->refresh();
}
