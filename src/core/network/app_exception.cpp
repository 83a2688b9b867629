#include "app_exception.h"
#include "configs/string_config.h"

#include <nlohmann/json.hpp>

AppException::AppException(QString messageError, int statusCode)
    : m_messageError(std::move(messageError))
    , m_utf8(m_messageError.toUtf8())
    , m_statusCode(statusCode) {}

AppException AppException::fromStatusCode(int statusCode) {
    switch (statusCode) {
    case 401:
        return AppException(QStringLiteral("Lỗi xác thực"), statusCode);
    case 404:
        return AppException(StringConfig::noData, statusCode);
    case 408:
        return AppException(QStringLiteral("Kết nối quá hạn"), statusCode);
    case 500:
        return AppException(QStringLiteral("Sự cố khi kết nối tới máy chủ"), statusCode);
    case 502:
        return AppException(QStringLiteral("Sự cố phía máy chủ"), statusCode);
    case 503:
        return AppException(QStringLiteral("Yêu cầu không có sẵn"), statusCode);
    default:
        return AppException(QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!"), statusCode);
    }
}

AppException AppException::fromAnswer(int statusCode, const QByteArray& body) {
    AppException e = fromStatusCode(statusCode);
    const auto json = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (json.is_object()) {
        const auto message = json.find("message");
        if (message != json.end() && message->is_string())
            e.m_serverMessage = QString::fromStdString(message->get<std::string>()).trimmed();
    }
    return e;
}
