#include "journey_orders.h"

#include "app_helper.h"
#include "await.h"
#include "local_storage.h"
#include "order_client.h"
#include "user_client.h"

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

bool signInWaiter() {
    const LoginRepository login =
        await(UserClient().login(QStringLiteral("waiter@zadirav.vn"), QStringLiteral("123456")));
    if (!login.token)
        return false;
    AppHelper::token = *login.token;
    localStorage.setDataLogin(login);
    return true;
}
