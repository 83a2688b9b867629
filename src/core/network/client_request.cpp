#include "client_request.h"

#include "core/storages/local_storage.h"

LoginIds loginIds() {
    const auto login = localStorageProvider().getDataLogin();
    LoginIds ids;
    if (login && login->restaurant)
        ids.restaurantId = login->restaurant->id;
    if (login && login->waiterId)
        ids.waiterId = *login->waiterId;
    return ids;
}

QByteArray bodyText(const rec::Json& body) {
    return QByteArray::fromStdString(body.dump());
}

HttpHeaders idempotencyHeader(const QString& key) {
    return {{QByteArrayLiteral("Idempotency-Key"), key.toUtf8()}};
}

ClientCall postWithOrder(QString action, QString api, QString modelInterface,
                         const OrderModel& order, QByteArray body, bool retry,
                         HttpHeaders headers) {
    ClientCall call;
    call.action = std::move(action);
    call.api = std::move(api);
    call.modelInterface = std::move(modelInterface);
    call.method = ClientCall::Method::Post;
    call.body = std::move(body);
    call.logRequest = true;
    call.retry = retry;
    call.order = rec::encode(order);
    call.headers = std::move(headers);
    return call;
}
