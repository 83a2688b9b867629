#pragma once

// The key steps every keyed request of the session shares (kitchen sendings, cancellations,
// payments): its key kept on the device from before the request leaves until the server has
// answered, the same key for the same request made again, and what a failing store tells.

#include "base/models/order_model.h"
#include "base/models/pending_sending.h"

#include <exception>

namespace sending_keys {

// The key for sending `body`, kept on the device from now on: the kept one when it was for the
// same body (a press cut off before its answer), otherwise a new one. Throws when the store
// fails: nothing may then be sent.
QString keepFor(const QString& kind, int orderId, const QString& body);
// Whether a request of this kind is kept for the order; `whenUnreadable` when the store cannot
// be read.
bool isKept(const QString& kind, int orderId, bool whenUnreadable);
// Whether the request's key is still kept: gone, another path (a bill read) has settled it.
bool stillKept(const PendingSending& sent);
// Forgets the order's kept request of this kind. A key left behind is harmless: the server
// keeps no key it refused.
void forgetQuietly(const QString& kind, int orderId);

} // namespace sending_keys

// What the waiter is told when the device's store failed before anything was sent.
QString storeFailureText(std::exception_ptr failure);

// The device's own records of a request failed; pushed to the action log.
void logNotRecorded(const QString& failure, const QString& what, const OrderModel& order);
