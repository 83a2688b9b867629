#pragma once

#include "base/models/category_model.h"
#include "base/models/product_model.h"
#include "base/models/sub_category_model.h"

#include <optional>
#include <vector>

enum class MenuIdPageState { loading, normal, errorLoading };

template <> struct rec::EnumNames<MenuIdPageState> {
    static constexpr const char* typeName = "MenuIdPageState";
    static constexpr const char* names[] = {"loading", "normal", "errorLoading"};
};

// The menu screen's state: the whole menu as the server sends it, the section shown at the top
// of the list and the search text.
struct MenuIdState {
    std::vector<CategoryModel> categories;
    std::vector<SubCategoryModel> subCategories;
    std::vector<ProductModel> products;
    std::optional<int> categoryIdView;
    MenuIdPageState pageState = MenuIdPageState::loading;
    QString keywordSearch;

    bool operator==(const MenuIdState&) const = default;
    RECORD(MenuIdState, FIELD(categories, "categories"), FIELD(subCategories, "sub_categories"),
           FIELD(products, "products"), FIELD(categoryIdView, "category_id_view"),
           FIELD(pageState, "page_state"), FIELD(keywordSearch, "keyword_search"))
};
