#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct MenuCategory {
    std::int64_t id = 0;
    std::optional<std::int64_t> parentId;
    std::string title;
    std::string slug;
    std::optional<std::string> description;
};

struct MenuDish {
    std::int64_t id = 0;
    std::int64_t categoryId = 0;
    std::string name;
    std::string slug;
    std::int64_t menuNumber = 0;
    std::int64_t unitPrice = 0;
    std::string unit;
    int printerType = 2;
    double tax = 0.0;
    // HTML text; ignored for a combo, whose description lists its parts.
    std::optional<std::string> description;
    std::vector<std::int64_t> comboParts;
    std::uint32_t colour = 0x808080; // RGB of the generated picture
};

struct Menu {
    std::vector<MenuCategory> categories; // parents before their children
    std::vector<MenuDish> dishes;         // in display order
};

// A large synthetic menu for load tries and benchmarks: `sectionCount` sections that hold
// dishes (plain categories alternating with parents of up to five sub-categories) and
// `dishCount` dishes spread over them in contiguous blocks. Deterministic.
inline Menu generateMenu(int dishCount, int sectionCount) {
    Menu menu;
    std::vector<std::int64_t> sections;
    std::int64_t nextCategoryId = 1;
    int parentNumber = 0;
    const auto addCategory = [&](std::optional<std::int64_t> parent, const std::string& title) {
        const std::int64_t id = nextCategoryId++;
        menu.categories.push_back(
            {id, parent, title, "section-" + std::to_string(id), std::nullopt});
        return id;
    };
    while (static_cast<int>(sections.size()) < sectionCount) {
        sections.push_back(addCategory(std::nullopt, "Mục " + std::to_string(sections.size() + 1)));
        const int children = std::min(5, sectionCount - static_cast<int>(sections.size()));
        if (children <= 0) {
            break;
        }
        const std::int64_t parent =
            addCategory(std::nullopt, "Nhóm " + std::to_string(++parentNumber));
        for (int c = 0; c < children; ++c) {
            sections.push_back(addCategory(parent, "Mục " + std::to_string(sections.size() + 1)));
        }
    }
    if (sections.empty()) {
        return menu;
    }
    menu.dishes.reserve(static_cast<std::size_t>(std::max(0, dishCount)));
    for (int i = 0; i < dishCount; ++i) {
        const auto section = static_cast<std::size_t>(
            static_cast<std::int64_t>(i) * static_cast<std::int64_t>(sections.size()) / dishCount);
        MenuDish dish;
        dish.id = 10000 + i;
        dish.categoryId = sections[section];
        dish.name = "Món số " + std::to_string(i + 1);
        dish.slug = "mon-so-" + std::to_string(i + 1);
        dish.menuNumber = i + 1;
        dish.unitPrice = 15000 + static_cast<std::int64_t>((i * 37) % 40) * 5000;
        dish.unit = (i % 3 == 0) ? "Ly" : "Phần";
        dish.printerType = (i % 3 == 0) ? 4 : 2;
        dish.tax = (i % 2 == 0) ? 8.0 : 10.0;
        if (i % 4 == 0) {
            dish.description = "<p>Món <b>" + dish.name + "</b> của bếp.</p>";
        }
        dish.colour = static_cast<std::uint32_t>((i * 2654435761u) & 0xffffffu);
        menu.dishes.push_back(std::move(dish));
    }
    return menu;
}

} // namespace demo
