#pragma once

#include "base/models/restaurant_model.h"

enum class MoreEvent { normal, loading };

template <> struct rec::EnumNames<MoreEvent> {
    static constexpr const char* typeName = "MoreEvent";
    static constexpr const char* names[] = {"normal", "loading"};
};

// The More screen's state: the signed-in waiter as the login stored it, the restaurant and
// the online-ordering setting. `user` is null when there is none.
struct MoreState {
    rec::Json user;
    std::optional<RestaurantModel> restaurant;
    bool enableOrderOnline = false;
    MoreEvent event = MoreEvent::normal;

    bool operator==(const MoreState&) const = default;
    RECORD(MoreState, FIELD(user, "user"), FIELD(restaurant, "restaurant"),
           FIELD(enableOrderOnline, "enable_order_online"), FIELD(event, "event"))
};
