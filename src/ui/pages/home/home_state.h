/*
 * Holds the home screen's state as one comparable record: the selected order, the category
 * filters, the dishes being selected and the operation in progress. The event enum comes with a
 * table of its names, which has to be kept in step with it by hand.
 */
#pragma once

#include "category_model.h"
#include "order_model.h"
#include "product_model.h"
#include "sub_category_model.h"

#include <vector>

// The operation in progress; the home screen shows it as a processing dialog.
enum class HomeEvent {
    normal,
    checkCode,
    createNewOrder,
    updateOrder,
    transferOrder,
    processOrder,
    cancelDishInOrder,
    paymentProcess,
    checkLocalNetwork,
    updateTypeOrderWaiter,
    printTicketAgain,
};

// The names run parallel to the enumerators: updateOrder has the value 3 and names[3] is
// "updateOrder". An event inserted above needs its name inserted at the same position, or the
// later names shift by one.
template <> struct rec::EnumNames<HomeEvent> {
    static constexpr const char* typeName = "HomeEvent";
    static constexpr const char* names[] = {"normal",
                                            "checkCode",
                                            "createNewOrder",
                                            "updateOrder",
                                            "transferOrder",
                                            "processOrder",
                                            "cancelDishInOrder",
                                            "paymentProcess",
                                            "checkLocalNetwork",
                                            "updateTypeOrderWaiter",
                                            "printTicketAgain"};
};

struct HomeState {
    std::optional<OrderModel> orderSelect;
    CategoryModel categorySelect = categoryAll();
    std::optional<SubCategoryModel> subCategorySelect;
    // Starts as a present but empty list, which does not compare equal to nullopt.
    std::optional<std::vector<ProductModel>> productsSelecting = std::vector<ProductModel>{};
    HomeEvent event = HomeEvent::normal;

    // Compares every member, so a new field joins the comparison by itself but has to be added to
    // RECORD by hand.
    bool operator==(const HomeState&) const = default;
    RECORD(HomeState, FIELD(orderSelect, "order_select"), FIELD(categorySelect, "category_select"),
           FIELD(subCategorySelect, "sub_category_select"),
           FIELD(productsSelecting, "products_selecting"), FIELD(event, "event"))
};
