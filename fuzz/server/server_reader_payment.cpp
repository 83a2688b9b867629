#include "server_readers.h"

#include "payment_routes.cpp"

void demo::fuzz::readPaymentBody(const Json& body) {
    readPayment(body);
}
