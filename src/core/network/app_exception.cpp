#include "app_exception.h"

AppException::AppException(QString messageError)
    : m_messageError(std::move(messageError))
    , m_utf8(m_messageError.toUtf8()) {}

AppException AppException::fromStatusCode(int statusCode) {
    switch (statusCode) {
    case 401:
        return AppException(QStringLiteral("Lỗi xác thực"));
    case 404:
        return AppException(QStringLiteral("Không có dữ liệu"));
    case 408:
        return AppException(QStringLiteral("Kết nối quá hạn"));
    case 500:
        return AppException(QStringLiteral("Sự cố khi kết nối tới máy chủ"));
    case 502:
        return AppException(QStringLiteral("Sự cố phía máy chủ"));
    case 503:
        return AppException(QStringLiteral("Yêu cầu không có sẵn"));
    default:
        return AppException(QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!"));
    }
}
