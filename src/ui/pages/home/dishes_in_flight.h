#pragma once

// What of an order waits for the server's answer, from the sendings kept on the device: the
// dishes of a kitchen sending (out of the collection, not yet known on the bill) and
// cancellations. The home screen counts them apart until they are settled.

#include <QSet>

struct DishesInFlight {
    // Distinct dishes of the waiting kitchen sending, and what they come to.
    int dishes = 0;
    double amount = 0.0;
    // A kitchen sending or a cancellation waits.
    bool waiting = false;
};

// Nothing waits as far as a store that cannot be read tells; the cart says why.
DishesInFlight dishesInFlight(int orderId);
// The orders with a kitchen sending or a cancellation waiting.
QSet<int> ordersWaiting();
