/*
 * Totals a list of selected dishes and changes its portions in place, matching dishes by id alone,
 * so the other fields of an incoming dish are ignored when its id is already listed.
 */
#include "product_selecting_model.h"

#include <algorithm>

double collectedTotal(const std::vector<ProductModel>& products) {
    double total = 0.0;
    for (const ProductModel& product : products)
        total += product.unitPriceValue() * product.numberSelecting;
    return total;
}

void takeOutPortions(std::vector<ProductModel>& collected, const std::vector<ProductModel>& sent) {
    for (const ProductModel& dish : sent) {
        // Looked up afresh for each dish, because the erase below invalidates iterators into the
        // list.
        const auto kept = std::find_if(collected.begin(), collected.end(),
                                       [&dish](const ProductModel& p) { return p.id == dish.id; });
        if (kept == collected.end())
            continue;
        kept->numberSelecting -= dish.numberSelecting;
        // Taking 2 from 3 leaves 1 and the line stays; taking 3 leaves 0 and the line goes.
        if (kept->numberSelecting <= 0)
            collected.erase(kept);
    }
}

void addPortions(std::vector<ProductModel>& collected, const std::vector<ProductModel>& portions) {
    for (const ProductModel& dish : portions) {
        const auto kept = std::find_if(collected.begin(), collected.end(),
                                       [&dish](const ProductModel& p) { return p.id == dish.id; });
        if (kept == collected.end())
            collected.push_back(dish);
        else
            kept->numberSelecting += dish.numberSelecting;
    }
}
