#pragma once

#include "database.h"

namespace demo {

// Seeds the demo customers, their policies and the coupons once; a data folder from an older
// run gets them on its next start.
void seedLoyaltyIfEmpty(Database& db);

} // namespace demo
