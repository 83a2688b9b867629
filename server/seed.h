#pragma once

#include "database.h"
#include "menu_generator.h"

namespace demo {

// Fills an empty database with the demo restaurant; a database seeded before is left as is.
void seedIfEmpty(Database& db);
// Puts `menu` in place unless the menu stored under `kind` is there already.
void ensureMenu(Database& db, const std::string& kind, const Menu& menu);
// Points the seeded cloud-store configuration at the port of this run.
void refreshServerAddress(Database& db, int port);

} // namespace demo
