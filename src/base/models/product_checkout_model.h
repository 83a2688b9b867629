#pragma once

#include "base/json/record.h"

// One bill line: a dish of the order as the server counts it.
struct ProductCheckoutModel {
    int id = 0;
    int quantity = 0;
    QString unitPrice; // a decimal number in text form, sent on unchanged
    QString name;
    QString unit;
    double tax = 0.0;
    double totalOrdered = 0.0;
    int quantityCancel = 0; // 0, or minus the portions marked for cancellation
    std::optional<int> printerType;

    bool operator==(const ProductCheckoutModel&) const = default;
    RECORD(ProductCheckoutModel, FIELD(id, "id"), FIELD(quantity, "quantity"),
           FIELD(unitPrice, "unit_price"), FIELD(name, "name"), FIELD(unit, "unit"),
           FIELD(tax, "tax"), FIELD(totalOrdered, "total_ordered"),
           FIELD(quantityCancel, "quantity_cancel"), FIELD(printerType, "printer_type"))
};
