#include "coupon_client.h"

#include "client_request.h"
#include "configs/api_config.h"

QCoro::Task<CouponRepository> CouponClient::getCouponByCode(QString code, OrderModel order) {
    rec::Json body = rec::Json::object();
    body["code"] = code.toStdString();
    body["restaurant"] = loginIds().restaurantId;
    body["order_id"] = order.id;
    co_return co_await callApi<CouponRepository>(
        postWithOrder(QStringLiteral("getCouponByCode"), ApiConfig::coupon,
                      CouponRepository::getModelInterface(), order, bodyText(body), true),
        &rec::fromJson<CouponRepository>);
}

QCoro::Task<bool> CouponClient::unblockCouponCode(QString couponId, OrderModel order) {
    rec::Json body = rec::Json::object();
    body["id"] = couponId.toStdString();
    body["order_id"] = order.id;
    co_return co_await callApiBody<bool>(
        postWithOrder(QStringLiteral("unblockCouponCode"), ApiConfig::blockCoupon,
                      QStringLiteral("bool"), order, bodyText(body), false),
        [](const QByteArray&) { return true; });
}
