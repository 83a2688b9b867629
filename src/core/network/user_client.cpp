#include "user_client.h"

#include "client_call.h"
#include "configs/api_config.h"

QCoro::Task<CheckCodeRepository> UserClient::checkCode(QString code) {
    ClientCall call;
    call.action = QStringLiteral("checkCode waiter");
    call.api = ApiConfig::qrCode;
    call.modelInterface = CheckCodeRepository::getModelInterface();
    call.method = ClientCall::Method::Post;
    call.body = QByteArray::fromStdString(rec::Json{{"code", code.toStdString()}}.dump());
    call.logRequest = false;
    call.retry = true;
    co_return co_await callApi<CheckCodeRepository>(std::move(call),
                                                    &rec::fromJson<CheckCodeRepository>);
}
