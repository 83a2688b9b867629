/*
 * Builds the menu state first and then derives the product index and the menu data from it, so
 * that positions in all three refer to the same product order.
 */
#include "prepared_menu.h"

PreparedMenu prepareMenu(CategoryRepository categories, ProductRepository products) {
    PreparedMenu menu;
    MenuIdState& state = menu.state;
    state.categories = std::move(categories.data.data);
    state.products = std::move(products.data.data).value_or(std::vector<ProductModel>{});
    for (const CategoryModel& category : state.categories) {
        if (category.children)
            state.subCategories.insert(state.subCategories.end(), category.children->begin(),
                                       category.children->end());
    }
    if (!state.categories.empty()) {
        const CategoryModel& first = state.categories.front();
        // A category with sub-categories has no section of its own, so its first sub-category is
        // selected instead.
        state.categoryIdView = first.hasChildren() ? first.children->front().id : first.id;
    }
    state.pageState = MenuIdPageState::normal;

    menu.productIndex.reserve(static_cast<qsizetype>(state.products.size()));
    // If a product id repeats, the later position replaces the earlier one.
    for (std::size_t i = 0; i < state.products.size(); ++i)
        menu.productIndex.insert(state.products[i].id, static_cast<int>(i));
    menu.data = buildMenuData(state.categories, state.products);
    return menu;
}
