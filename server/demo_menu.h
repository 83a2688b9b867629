#pragma once

#include "menu_generator.h"

namespace demo {

// The hand-written menu of the demo restaurant.
Menu demoMenu();

} // namespace demo
