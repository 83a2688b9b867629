#include "local_network_service.h"

#include "configs/api_config.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

std::shared_ptr<Pinger>& pingerSlot() {
    static auto* pinger = new std::shared_ptr<Pinger>();
    return *pinger;
}

} // namespace

void LocalNetworkService::setPinger(std::shared_ptr<Pinger> pinger) {
    pingerSlot() = std::move(pinger);
}

std::optional<PingTarget> LocalNetworkService::pingTarget(const QString& baseUrl) {
    static const QRegularExpression scheme(QStringLiteral("https?://"));
    const QRegularExpressionMatch match = scheme.match(baseUrl);
    if (!match.hasMatch())
        return std::nullopt;
    const QString rest = baseUrl.mid(match.capturedEnd());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash <= 0)
        return std::nullopt;
    const bool secure = match.capturedLength() == 8;
    const QUrl authority(match.captured() + rest.left(slash), QUrl::StrictMode);
    if (!authority.isValid() || authority.host().isEmpty())
        return std::nullopt;
    return PingTarget{authority.host(), quint16(authority.port(secure ? 443 : 80))};
}

QCoro::Task<bool> LocalNetworkService::checkNetwork() {
    try {
        const auto target = pingTarget(ApiConfig::baseUrl);
        if (!target)
            co_return false;
        const auto pinger = pingerSlot() ? pingerSlot() : systemPinger();
        co_return co_await pinger->ping(*target);
    } catch (...) {
        co_return false;
    }
}
