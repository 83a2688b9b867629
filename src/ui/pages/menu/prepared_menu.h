#pragma once

// Everything the menu screen shows, computed from the two menu answers away from the screen's
// thread: the screen then only takes it over.

#include "core/network/repository/category_repository.h"
#include "core/network/repository/product_repository.h"
#include "menu_id_state.h"
#include "menu_sections.h"

#include <QHash>
#include <memory>

struct PreparedMenu {
    MenuIdState state; // the loaded menu, first section selected, no search
    std::shared_ptr<const MenuData> data;
    QHash<int, int> productIndex; // dish id to its place in state.products
};

PreparedMenu prepareMenu(CategoryRepository categories, ProductRepository products);
