/*
 * Keeps one optional record as JSON text under a single key; an empty optional removes the key,
 * and absent text reads as nullopt.
 */
#include "local_storage.h"

std::optional<RestaurantConfigModel> LocalStorage::getRestaurantConfig() const {
    const auto text = readText(restaurantConfig);
    if (!text)
        return std::nullopt;
    return rec::fromJsonText<RestaurantConfigModel>(*text);
}

void LocalStorage::setRestaurantConfig(const std::optional<RestaurantConfigModel>& value) const {
    if (value)
        writeText(restaurantConfig, rec::toJsonText(*value));
    else
        remove(restaurantConfig);
}
