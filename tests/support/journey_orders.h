#pragma once

#include "order_model.h"

// A new order on the first free table of the server the app points at, as the server lists it
// afterwards; id 0 when no table is free or the new order is not listed.
OrderModel newTableOrder();

// Signs the demo restaurant's waiter in through the client and keeps the login as the app does;
// false when the server refused.
bool signInWaiter();
