#pragma once

// Pieces the API clients share when they build a request.

#include "base/models/order_model.h"
#include "client_call.h"

// From the stored login record; each is null without a login record (or without the piece).
struct LoginIds {
    rec::Json restaurantId;
    rec::Json waiterId;
};
LoginIds loginIds();

QByteArray bodyText(const rec::Json& body);

// The header that makes the server apply a request once however often it is sent.
HttpHeaders idempotencyHeader(const QString& key);

// A POST about one order, its body written into the log record.
ClientCall postWithOrder(QString action, QString api, QString modelInterface,
                         const OrderModel& order, QByteArray body, bool retry,
                         HttpHeaders headers = {});
