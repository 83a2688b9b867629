/*
 * Compiles the discount routes in, to run their body reader directly.
 */
#include "server_readers.h"

#include "discount_routes.cpp"

void demo::fuzz::readDiscountBody(const Json& body) {
    readRequest(body);
}
