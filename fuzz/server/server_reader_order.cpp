#include "server_readers.h"

#include "order_routes.cpp"

void demo::fuzz::readOrderBody(const Json& body) {
    integerField(body, "order_id", 1, kMaxId);
    amountField(body, "total");
    readItems(body);
}
