#include "dishes_in_flight.h"

#include "kitchen_sending_model.h"
#include "local_storage.h"

namespace {

bool waits(const PendingSending& kept) {
    return kept.kind == sending_kind::order || kept.kind == sending_kind::cancel;
}

} // namespace

DishesInFlight dishesInFlight(int orderId) {
    DishesInFlight inFlight;
    try {
        for (const PendingSending& kept : localStorageProvider().getPendingSendings(orderId)) {
            inFlight.waiting = inFlight.waiting || waits(kept);
            if (kept.kind != sending_kind::order)
                continue;
            const auto sending = rec::fromJsonText<KitchenSendingModel>(kept.body);
            inFlight.dishes += int(sending.products.size());
            for (const ProductModel& product : sending.products)
                inFlight.amount += product.unitPriceValue() * product.numberSelecting;
        }
    } catch (const std::exception&) {
        return {};
    }
    return inFlight;
}

QSet<int> ordersWaiting() {
    QSet<int> orders;
    try {
        for (const PendingSending& kept : localStorageProvider().getPendingSendings())
            if (waits(kept))
                orders.insert(kept.orderId);
    } catch (const std::exception&) {
        return {};
    }
    return orders;
}
