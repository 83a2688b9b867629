#pragma once

// Coupons held by code for an order: the server offers a coupon to one unpaid order at a time
// and holds it for that order until it is released.

#include "base/models/order_model.h"
#include "core/network/repository/coupon_repository.h"

#include <QCoroTask>

class CouponClient {
public:
    QCoro::Task<CouponRepository> getCouponByCode(QString code, OrderModel order);
    // True once the server answered 200; its body is only logged.
    QCoro::Task<bool> unblockCouponCode(QString couponId, OrderModel order);
};
