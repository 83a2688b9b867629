#pragma once

// Whether a table order is still open on the server. Asked before sending to an order, and
// when its bill suggests it was closed (paid or cancelled, here or on another terminal).

#include "base/models/order_model.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// False when the server's list of open orders no longer holds the order: the selection is
// then cleared (when it is that order) and the waiter is told the order was closed. True when
// it is listed, and also when the list cannot be had: the caller's own request then says what
// went wrong.
QCoro::Task<bool> orderStillOpen(OrderModel order);

// Whether the server lists the order among the open ones; nothing when the list cannot be had.
// No message, no change of selection.
QCoro::Task<std::optional<bool>> orderListedOpen(OrderModel order);

// "Đơn bàn <name> đã đóng (đã thanh toán hoặc đã huỷ)".
QString closedOrderMessage(const OrderModel& order);
