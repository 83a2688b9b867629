#pragma once

#include "base/json/model_interface.h"
#include "base/models/order_model.h"
#include "base/models/table_model.h"
#include "base/models/waiter_model.h"

#include <vector>

struct OrdersRepositoryData {
    std::vector<TableModel> notUse;
    std::vector<TableModel> using_;
    std::vector<OrderModel> userUsing;
    std::optional<std::vector<WaiterModel>> waiters;
    rec::Json ipOrder; // the printer query's printers; null otherwise

    bool operator==(const OrdersRepositoryData&) const = default;
    RECORD(OrdersRepositoryData, FIELD(notUse, "not_use"),
           ::rec::field("using", "using", &Self::using_), FIELD(userUsing, "user_using"),
           FIELD(waiters, "waiters"), FIELD(ipOrder, "ip_order"))
};

// The answer of the tables-and-orders query (also of the printer query on the same path).
struct OrdersRepository {
    int status = 0;
    OrdersRepositoryData data;

    bool operator==(const OrdersRepository&) const = default;
    RECORD(OrdersRepository, FIELD(status, "status"), FIELD(data, "data"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
