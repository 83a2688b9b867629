#include "journey_orders.h"

#include "await.h"
#include "base/models/product_selecting_model.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/storages/local_storage.h"
#include "ui/pages/home/home_notifier.h"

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

ProductModel kitchenDish() {
    const ProductRepository menu = await(ProductClient().getProductByCategory());
    for (const ProductModel& product : menu.data.data.value_or(std::vector<ProductModel>{}))
        if (product.printerType == 2 && product.name)
            return product;
    return {};
}

std::optional<QString> orderPortions(const OrderModel& order, const ProductModel& dish,
                                     int portions) {
    HomeNotifier& home = homeProvider();
    home.changeOrderSelect(order);
    for (int i = 0; i < portions; ++i)
        if (const auto refused = await(home.addProductToOrder(dish)))
            return refused;
    std::vector<ProductModel> collected;
    for (const auto& selection : localStorageProvider().getProductsSelecting())
        if (selection.orderId == order.id)
            collected = selection.products;
    return await(home.processOrder(order, QString(), collected, collectedTotal(collected)));
}
