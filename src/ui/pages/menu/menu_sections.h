#pragma once

// The menu list's sections and their geometry, computed from the data alone so that a section's
// height, the section at a scroll offset and the offset of a section never depend on which rows
// the view happens to have laid out.

#include "base/models/category_model.h"
#include "base/models/product_model.h"
#include "utils/search_text.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// What a dish box shows, prepared once per loaded menu.
struct MenuDish {
    int id = 0;
    QString name;
    QString image;
    QString priceText;
    SearchText search; // the name, prepared for the search
};

struct MenuSection {
    int id = 0;
    QString title;
    std::vector<int> dishes; // indexes into MenuData::dishes, in server order
};

struct MenuData {
    std::vector<MenuDish> dishes;
    std::vector<MenuSection> sections;
};

// One section per category without sub-categories, one per sub-category otherwise, in server
// order. A dish listed under a category that has sub-categories, or under no known id, is in no
// section.
std::vector<MenuSection> buildSections(const std::vector<CategoryModel>& categories,
                                       const std::vector<ProductModel>& products);
std::shared_ptr<const MenuData> buildMenuData(const std::vector<CategoryModel>& categories,
                                              const std::vector<ProductModel>& products);

// The price shown for a dish; a missing or unreadable price shows as 0.
QString dishPriceText(const ProductModel& product);

// Whether a dish passes the search (an empty keyword passes every dish).
bool dishMatches(const MenuDish& dish, const SearchText& keyword);

// Index of the first section whose running total of heights exceeds the offset; nothing when
// the offset lies past all of them.
std::optional<std::size_t> positionIndex(const std::vector<double>& heights, double offset);

// The offset that shows the section at the top: the heights before it, capped at maxExtent.
double jumpOffset(const std::vector<double>& heights, std::size_t index, double maxExtent);

// Share of a section [top, top + height) inside the viewport [offset, offset + viewport).
double visibleFraction(double top, double height, double offset, double viewport);
