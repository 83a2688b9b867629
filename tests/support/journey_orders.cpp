#include "journey_orders.h"

#include "await.h"
#include "order_client.h"

OrderModel newTableOrder() {
    const OrdersRepository tables = await(OrderClient().getOrders());
    if (tables.data.notUse.empty())
        return {};
    const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
        {tables.data.notUse.front().id}, OrderModel::placeholder()));
    const OrdersRepository orders = await(OrderClient().getOrders());
    for (const OrderModel& candidate : orders.data.userUsing)
        if (created.orderId && candidate.id == *created.orderId)
            return candidate;
    return {};
}
