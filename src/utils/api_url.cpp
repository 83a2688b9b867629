#include "api_url.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString example = QStringLiteral("http://192.168.1.10:8080/api");

ApiUrlCheck refused(const QString& error) {
    return {QString(), error};
}

} // namespace

ApiUrlCheck checkApiUrl(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return refused(QStringLiteral("Chưa nhập địa chỉ máy chủ, ví dụ ") + example);
    static const QRegularExpression scheme(QStringLiteral("^(https?)://"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch schemeMatch = scheme.match(trimmed);
    if (!schemeMatch.hasMatch())
        return refused(QStringLiteral("Địa chỉ phải bắt đầu bằng http:// hoặc https://"));
    QString rest = trimmed.mid(schemeMatch.capturedEnd());
    // Endpoint paths are appended as they are: "/api/" would give "/api//v1/login".
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    static const QRegularExpression unusable(QStringLiteral(R"([\s?#@\\])"));
    if (rest.contains(unusable))
        return refused(QStringLiteral("Địa chỉ có ký tự không dùng được (dấu cách, ?, #, @)"));
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString authority = slash < 0 ? rest : rest.left(slash);
    // A host name, an IPv4 address or a bracketed IPv6 one, then a port if any.
    static const QRegularExpression hostPort(
        QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[\p{L}\p{N}.-]+)(?::(.*))?$)"));
    const QRegularExpressionMatch parts = hostPort.match(authority);
    const QString lowerScheme = schemeMatch.captured(1).toLower();
    if (parts.hasMatch() && parts.capturedStart(2) >= 0) {
        static const QRegularExpression digits(QStringLiteral(R"(^\d{1,5}$)"));
        const QString port = parts.captured(2);
        if (!digits.match(port).hasMatch() || port.toInt() < 1 || port.toInt() > 65535)
            return refused(QStringLiteral("Cổng phải là số từ 1 đến 65535"));
    }
    const QUrl parsed(lowerScheme + QStringLiteral("://") + authority, QUrl::StrictMode);
    if (!parts.hasMatch() || !parsed.isValid() || parsed.host().isEmpty())
        return refused(QStringLiteral("Tên hoặc địa chỉ IP của máy chủ không hợp lệ"));
    if (slash < 0)
        return refused(QStringLiteral("Địa chỉ cần có đường dẫn sau máy chủ, ví dụ ") + example);
    return {lowerScheme + QStringLiteral("://") + rest, QString()};
}
