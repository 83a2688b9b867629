#pragma once

#include "base/json/model_interface.h"
#include "base/json/record.h"

// The answer to creating, changing or cancelling a table order.
struct CreateOrderRepository {
    int status = 0;
    rec::Json message;
    std::optional<int> orderId; // set after a create

    bool operator==(const CreateOrderRepository&) const = default;
    RECORD(CreateOrderRepository, FIELD(status, "status"), FIELD(message, "message"),
           FIELD(orderId, "order_id"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
