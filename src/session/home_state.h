#pragma once

#include "base/models/order_model.h"

#include <optional>

// The operation in progress; the home screen shows it as a processing dialog.
enum class HomeEvent {
    normal,
    checkCode,
    createNewOrder,
    updateOrder,
    processOrder,
    cancelDishInOrder,
    checkLocalNetwork,
    printTicketAgain,
};

template <> struct rec::EnumNames<HomeEvent> {
    static constexpr const char* typeName = "HomeEvent";
    static constexpr const char* names[] = {
        "normal",       "checkCode",         "createNewOrder",    "updateOrder",
        "processOrder", "cancelDishInOrder", "checkLocalNetwork", "printTicketAgain"};
};

// The order session's state: the selected table order, which every ordering operation acts
// on, and the operation in progress.
struct HomeState {
    std::optional<OrderModel> orderSelect;
    HomeEvent event = HomeEvent::normal;

    bool operator==(const HomeState&) const = default;
    RECORD(HomeState, FIELD(orderSelect, "order_select"), FIELD(event, "event"))
};
