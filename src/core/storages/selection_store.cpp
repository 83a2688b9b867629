/*
 * Keeps two lists by order in the key-value store: the dishes selected for each order and the
 * history of order time entries. Each list is one JSON text under one key, so a change reads the
 * whole list, edits it in memory and writes it all back. A list that fails to decode throws before
 * the write, which leaves the stored text as it was. The sending flow also changes selections,
 * taking portions out and putting them back.
 */
#include "local_storage.h"

#include <algorithm>
#include <iterator>

namespace {

template <class T> std::vector<T> readList(const LocalStorage& storage, const char* key) {
    return rec::decode<std::vector<T>>(rec::parse(storage.getListText(key)), key);
}

template <class T>
void writeList(const LocalStorage& storage, const char* key, const std::vector<T>& list) {
    storage.writeText(key, rec::toJsonText(list));
}

// Works for both lists because their items have an orderId, and yields the first match or end().
// The iterator points into the caller's list, so adding or erasing items can invalidate it.
template <class T> auto findOrder(std::vector<T>& list, int orderId) {
    return std::find_if(list.begin(), list.end(),
                        [orderId](const T& item) { return item.orderId == orderId; });
}

// The order's selection and the dish in it; either missing is a failure.
struct SelectedDish {
    std::vector<ProductSelectingModel>::iterator selection;
    std::vector<ProductModel>::iterator product;
};

// The list is taken by reference because the returned iterators point into it: the caller edits
// through them, then writes that same list.
SelectedDish findDish(std::vector<ProductSelectingModel>& list, int orderId, int productId) {
    const auto selection = findOrder(list, orderId);
    if (selection == list.end())
        throw StorageError("no selection for order " + std::to_string(orderId));
    auto& products = selection->products;
    const auto product =
        std::find_if(products.begin(), products.end(),
                     [productId](const ProductModel& p) { return p.id == productId; });
    if (product == products.end())
        throw StorageError("dish " + std::to_string(productId) + " is not selected for order " +
                           std::to_string(orderId));
    return {selection, product};
}

} // namespace

std::vector<ProductSelectingModel> LocalStorage::getProductsSelecting() const {
    return readList<ProductSelectingModel>(*this, productsSelectingKey);
}

void LocalStorage::updateProductsSelecting(int orderId, const ProductModel& product) const {
    auto list = getProductsSelecting();
    // The count carried by the argument is ignored: a dish new to the order starts at 1, and
    // adding it twice more makes 3.
    ProductModel first = product;
    first.numberSelecting = 1;
    const auto selection = findOrder(list, orderId);
    if (selection == list.end()) {
        list.push_back({orderId, {first}});
    } else {
        auto& products = selection->products;
        const auto existing =
            std::find_if(products.begin(), products.end(),
                         [&product](const ProductModel& p) { return p.id == product.id; });
        if (existing == products.end())
            products.push_back(first);
        else
            ++existing->numberSelecting; // the copy taken at the first addition stays
    }
    writeList(*this, productsSelectingKey, list);
}

// Takes off one portion: a count of 3 becomes 2, while a count of 1 stays 1.
void LocalStorage::removeProductsSelecting(int orderId, const ProductModel& product) const {
    auto list = getProductsSelecting();
    const auto dish = findDish(list, orderId, product.id);
    // The last portion goes only with deleteProductsSelecting.
    if (dish.product->numberSelecting > 1)
        --dish.product->numberSelecting;
    writeList(*this, productsSelectingKey, list);
}

void LocalStorage::deleteProductsSelecting(int orderId, const ProductModel& product) const {
    auto list = getProductsSelecting();
    const auto dish = findDish(list, orderId, product.id);
    dish.selection->products.erase(dish.product); // an emptied selection stays
    writeList(*this, productsSelectingKey, list);
}

void LocalStorage::deleteOrder(int orderId) const {
    auto list = getProductsSelecting();
    if (const auto selection = findOrder(list, orderId); selection != list.end())
        list.erase(selection);
    writeList(*this, productsSelectingKey, list);
}

// Both startKitchenSending and a schema step call this inside a transaction they have already
// begun. An order with no selection returns early without a write.
void LocalStorage::removeSentPortions(int orderId, const std::vector<ProductModel>& sent) const {
    auto list = getProductsSelecting();
    const auto selection = findOrder(list, orderId);
    if (selection == list.end())
        return;
    // If this leaves no dishes, the selection goes too, unlike in deleteProductsSelecting;
    // putBackPortions makes a new one when needed.
    takeOutPortions(selection->products, sent);
    if (selection->products.empty())
        list.erase(selection);
    writeList(*this, productsSelectingKey, list);
}

void LocalStorage::putBackPortions(int orderId, const std::vector<ProductModel>& portions) const {
    auto list = getProductsSelecting();
    auto selection = findOrder(list, orderId);
    if (selection == list.end()) {
        list.push_back({orderId, {}});
        // push_back can move the list's storage, which invalidates the old iterator, so it is
        // taken again from the new last item.
        selection = std::prev(list.end());
    }
    addPortions(selection->products, portions);
    writeList(*this, productsSelectingKey, list);
}

std::vector<OrderTimeModel> LocalStorage::getOrderTimes() const {
    return readList<OrderTimeModel>(*this, orderTime);
}

// Entries are appended, not merged: the same dish ordered twice leaves two entries, which
// getOrderTimeForProduct returns separately.
void LocalStorage::updateOrderTime(int orderId, const ProductOrderTimeModel& entry) const {
    auto list = getOrderTimes();
    if (const auto history = findOrder(list, orderId); history != list.end())
        history->products.push_back(entry);
    else
        list.push_back({orderId, {entry}});
    writeList(*this, orderTime, list);
}

void LocalStorage::deleteOrderTime(int orderId) const {
    auto list = getOrderTimes();
    if (const auto history = findOrder(list, orderId); history != list.end())
        list.erase(history);
    writeList(*this, orderTime, list);
}

std::vector<ProductOrderTimeModel> LocalStorage::getOrderTimeForProduct(int orderId,
                                                                        int productId) const {
    auto list = getOrderTimes();
    std::vector<ProductOrderTimeModel> entries;
    if (const auto history = findOrder(list, orderId); history != list.end())
        std::copy_if(
            history->products.begin(), history->products.end(), std::back_inserter(entries),
            [productId](const ProductOrderTimeModel& e) { return e.productId == productId; });
    // Latest time first; the sort is stable, so entries with equal times keep the order in which
    // they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.time > b.time; });
    return entries;
}
