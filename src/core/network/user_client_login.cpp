#include "user_client.h"

#include "client_call.h"
#include "configs/api_config.h"

namespace {

// Written out, not generated from LoginRepository's field table: the action log carries exactly
// this text for the login answer.
const QString loginModelInterface = QStringLiteral(
    "required int? status,\n    String? message,\n    dynamic data,\n    String? token,\n"
    "    RestaurantModel? restaurant,\n    int? waiterId,\n    ");

// The success record keeps the answer but never the waiter's token.
QByteArray blankToken(const QByteArray& body) {
    rec::Json answer = rec::parse(body);
    if (answer.is_object() && answer.contains("token"))
        answer["token"] = "";
    return QByteArray::fromStdString(answer.dump());
}

} // namespace

QCoro::Task<LoginRepository> UserClient::login(QString email, QString password) {
    rec::Json body = rec::Json::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    body["role"] = 5;

    ClientCall call;
    call.action = QStringLiteral("Login");
    call.api = ApiConfig::login;
    call.modelInterface = loginModelInterface;
    call.method = ClientCall::Method::Post;
    call.body = QByteArray::fromStdString(body.dump());
    call.logRequest = false;
    call.retry = false;
    call.success =
        SuccessLog{QStringLiteral("Login Success"), QStringLiteral("Đăng nhập mới"), blankToken};
    co_return co_await callApi<LoginRepository>(std::move(call), &rec::fromJson<LoginRepository>);
}
