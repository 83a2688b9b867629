#pragma once

#include "base/models/product_checkout_model.h"

#include <vector>

// The items of one order.
struct ProductCheckoutRepositoryData {
    int id = 0;
    std::vector<ProductCheckoutModel> orderItem;

    bool operator==(const ProductCheckoutRepositoryData&) const = default;
    RECORD(ProductCheckoutRepositoryData, FIELD(id, "id"), FIELD(orderItem, "order_item"))
};

// The answer of the bill request; only the first element of `data` is used.
struct ProductCheckoutRepository {
    std::optional<int> status;
    std::optional<std::vector<ProductCheckoutRepositoryData>> data;
    rec::Json message;

    bool operator==(const ProductCheckoutRepository&) const = default;
    RECORD(ProductCheckoutRepository, FIELD(status, "status"), FIELD(data, "data"),
           FIELD(message, "message"))

    // Written out, not generated from the field table: the action log carries exactly this text
    // for the answer, its indentation and its "required" on nullable fields included.
    static QString getModelInterface() {
        return QStringLiteral("    required int? status,\n"
                              "    List<ProductCheckoutRepositoryData>? data,\n"
                              "    dynamic message,\n"
                              "    ---\n"
                              "    ProductCheckoutRepositoryData{\n"
                              "      required int id,\n"
                              "      required List<ProductCheckoutModel> orderItem,\n"
                              "      ---\n"
                              "      ProductCheckoutModel{\n"
                              "        required int id,\n"
                              "    required int quantity,\n"
                              "    required String unitPrice,\n"
                              "    required String name,\n"
                              "    required String unit,\n"
                              "    required double tax,\n"
                              "    required double totalOrdered,\n"
                              "    required int quantityCancel,\n"
                              "    int? printerType,\n"
                              "    \n"
                              "      }\n"
                              "    }\n"
                              "    ");
    }
};
