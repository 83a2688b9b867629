#pragma once

#include "base/json/model_interface.h"
#include "base/json/record.h"

// One dish of the menu; also the unit of a collected selection, counted by numberSelecting.
struct ProductModel {
    int id = 0;
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<int> menuNumber;
    std::optional<QString> unitPrice; // a decimal number in text form
    std::optional<QString> discountPrice;
    std::optional<QString> currencyCode;
    std::optional<QString> image;
    std::optional<QString> description;
    int numberSelecting = 0;
    std::optional<QString> unit;
    std::optional<int> printerType;
    rec::Json tax; // number or text as the server sends it; null when absent
    int categoryId = 0;

    bool operator==(const ProductModel&) const = default;
    RECORD(ProductModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(slug, "slug"),
           FIELD(menuNumber, "menu_number"), FIELD(unitPrice, "unit_price"),
           FIELD(discountPrice, "discount_price"), FIELD(currencyCode, "currency_code"),
           FIELD(image, "image"), FIELD(description, "description"),
           FIELD_OR_DEFAULT(numberSelecting, "number_selecting"), FIELD(unit, "unit"),
           FIELD(printerType, "printer_type"), FIELD(tax, "tax"), FIELD(categoryId, "category_id"))

    // The unit price as a number; a missing or unreadable price counts 0.
    double unitPriceValue() const {
        bool ok = false;
        const double value = unitPrice ? unitPrice->trimmed().toDouble(&ok) : 0.0;
        return ok ? value : 0.0;
    }

    static QString getModelInterface() { return rec::namedModelInterface<Self>(); }
};
