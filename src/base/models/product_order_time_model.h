#pragma once

#include "base/json/local_date_time.h"
#include "base/json/record.h"

// One dish in one sending (positive portions) or cancellation (negative portions).
struct ProductOrderTimeModel {
    int productId = 0;
    int numberOfProduct = 0;
    LocalDateTime time;
    std::optional<QString> note;

    bool operator==(const ProductOrderTimeModel&) const = default;
    RECORD(ProductOrderTimeModel, FIELD(productId, "product_id"),
           FIELD(numberOfProduct, "number_of_product"), FIELD(time, "time"), FIELD(note, "note"))
};
