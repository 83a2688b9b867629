/*
 * Builds both menu answers as JSON text from one generated menu, so the category ids in the dishes
 * and in the categories come from the same source. Categories are nested two deep, dishes form a
 * flat list, and each list is wrapped in the same envelope before it becomes bytes. The caller
 * chooses how a dish's picture address is made, with serverImage as a ready choice.
 */
#pragma once

// The two menu answers of a large generated menu, shaped as the restaurant server sends them.

#include "menu_generator.h"

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <string>

struct MenuAnswers {
    QByteArray categories;
    QByteArray products;
};

// imageFor(dish id) gives each dish's picture address.
template <class ImageFor>
MenuAnswers menuAnswers(int dishCount, int sectionCount, ImageFor imageFor) {
    using Json = nlohmann::ordered_json;
    const demo::Menu menu = demo::generateMenu(dishCount, sectionCount);
    Json categories = Json::array();
    for (const auto& c : menu.categories) {
        Json category = {{"id", c.id},       {"title", c.title}, {"slug", c.slug},
                         {"description", nullptr}, {"image", nullptr}};
        if (!c.parentId) {
            category["children"] = Json::array();
            categories.push_back(std::move(category));
        } else {
            // The parent is looked up among the top-level categories added so far, so it must come
            // before its children in the menu; a child that finds no parent is left out.
            for (auto& parent : categories) {
                if (parent["id"] == *c.parentId)
                    parent["children"].push_back(std::move(category));
            }
        }
    }
    Json dishes = Json::array();
    for (const auto& d : menu.dishes) {
        // The unit price goes out as text, 45000 as "45000", while the ids stay as generated.
        dishes.push_back({{"id", d.id},
                          {"name", d.name},
                          {"slug", d.slug},
                          {"menu_number", d.menuNumber},
                          {"unit_price", std::to_string(d.unitPrice)},
                          {"discount_price", nullptr},
                          {"currency_code", nullptr},
                          {"image", imageFor(d.id)},
                          {"description", d.description ? Json(*d.description) : Json()},
                          {"unit", d.unit},
                          {"printer_type", d.printerType},
                          {"tax", d.tax},
                          {"category_id", d.categoryId}});
    }
    // An empty list gives {"data":{"status":200,"data":[]}}.
    const auto wrap = [](Json list) {
        return Json{{"data", {{"status", 200}, {"data", std::move(list)}}}}.dump();
    };
    return {QByteArray::fromStdString(wrap(std::move(categories))),
            QByteArray::fromStdString(wrap(std::move(dishes)))};
}

inline std::string serverImage(std::int64_t id) {
    return "http://192.168.1.10:8080/images/dishes/" + std::to_string(id) + ".png";
}
