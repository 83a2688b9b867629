/*
 * Turns the server's categories and products into the menu's dishes and sections, and does the
 * scroll arithmetic on plain heights. buildMenuData() makes one dish per product in the same
 * order, and buildSections() then refers to dishes by product index, so neither may skip or
 * reorder products alone. The geometry functions keep no state and work only on the numbers passed
 * in.
 */
#include "menu_sections.h"

#include "configs/app_config.h"

#include <QHash>
#include <algorithm>

std::vector<MenuSection> buildSections(const std::vector<CategoryModel>& categories,
                                       const std::vector<ProductModel>& products) {
    std::vector<MenuSection> sections;
    QHash<int, std::size_t> sectionOf;
    const auto add = [&](int id, const QString& title) {
        // The size before the push is the new section's index. If an id repeats, the later section
        // replaces the earlier one here and receives all its dishes.
        sectionOf.insert(id, sections.size());
        sections.push_back({id, title, {}});
    };
    for (const CategoryModel& category : categories) {
        if (category.hasChildren()) {
            for (const SubCategoryModel& sub : *category.children)
                add(sub.id, sub.title);
        } else {
            add(category.id, category.title);
        }
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto found = sectionOf.constFind(products[i].categoryId);
        if (found != sectionOf.constEnd())
            sections[*found].dishes.push_back(static_cast<int>(i));
    }
    return sections;
}

QString dishPriceText(const ProductModel& product) {
    return AppConfig::currencyFormat(product.unitPriceValue());
}

std::shared_ptr<const MenuData> buildMenuData(const std::vector<CategoryModel>& categories,
                                              const std::vector<ProductModel>& products) {
    auto data = std::make_shared<MenuData>();
    data->dishes.reserve(products.size());
    // A menu repeats a few dozen prices, and formatting one in the locale is the slow part.
    QHash<QString, QString> priceTexts;
    for (const ProductModel& p : products) {
        const QString price = p.unitPrice.value_or(QString());
        // Keyed by the raw price string, so each distinct string is formatted only once.
        auto priceText = priceTexts.constFind(price);
        if (priceText == priceTexts.constEnd())
            priceText = priceTexts.insert(price, dishPriceText(p));
        const QString name = p.name.value_or(QString());
        data->dishes.push_back(
            {p.id, name, p.image.value_or(QString()), *priceText, searchText(name)});
    }
    data->sections = buildSections(categories, products);
    return data;
}

bool dishMatches(const MenuDish& dish, const SearchText& keyword) {
    return searchMatches(dish.search, keyword);
}

std::optional<std::size_t> positionIndex(const std::vector<double>& heights, double offset) {
    double total = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        total += heights[i];
        // The strict comparison gives a boundary to the next section and skips hidden ones: with
        // heights 100, 0 and 50, offset 100 yields index 2.
        if (total > offset)
            return i;
    }
    return std::nullopt;
}

double jumpOffset(const std::vector<double>& heights, std::size_t index, double maxExtent) {
    double before = 0;
    for (std::size_t i = 0; i < index && i < heights.size(); ++i)
        before += heights[i];
    return std::max(0.0, std::min(before, maxExtent));
}

double visibleFraction(double top, double height, double offset, double viewport) {
    // A hidden section has height 0 and must not reach the division below.
    if (height <= 0)
        return 0;
    // Negative when the section lies outside the viewport, hence the clamp below. A section at 100
    // with height 200, seen from offset 250 with viewport 400, shows 300 - 250 = 50, a share of
    // 0.25.
    const double shown = std::min(top + height, offset + viewport) - std::max(top, offset);
    return std::max(0.0, shown) / height;
}
