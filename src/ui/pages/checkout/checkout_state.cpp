/*
 * Decides whether granted discounts still match the bill by comparing the stored basis with one
 * built afresh from the state.
 */
#include "checkout_state.h"

DiscountBasis discountBasis(const CheckoutState& state) {
    DiscountBasis basis{state.products, state.customer, state.customerPolicySelects, state.coupons,
                        state.pointUse};
    for (ProductCheckoutModel& line : basis.products)
        line.quantityCancel = 0;
    return basis;
}

// An absent appliedFor compares unequal to any basis, so choices that were never applied count as
// waiting too.
bool choicesAwaitApplication(const CheckoutState& state) {
    return (state.customer || !state.coupons.empty()) && state.appliedFor != discountBasis(state);
}

void dropStaleDiscounts(CheckoutState& state) {
    if (state.appliedFor && *state.appliedFor == discountBasis(state))
        return;
    state.appliedFor.reset();
    state.vouchers.clear();
    state.createVouchers = rec::Json::array();
    state.totalDiscount = 0.0;
    state.totalPayment = state.totalOrder;
}
