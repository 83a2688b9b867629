#pragma once

#include "base/models/comment_model.h"
#include "base/models/customer_model.h"
#include "base/models/customer_policy_model.h"
#include "base/models/policy_result_model.h"
#include "base/models/product_checkout_model.h"

#include <vector>

// The operation in progress; the checkout screen shows it as a processing dialog.
enum class CheckoutEvent {
    normal,
    findingCustomer,
    checkCoupon,
    createCustomer,
    applyPolicy,
    paymentProcess,
    removeCoupon,
};

template <> struct rec::EnumNames<CheckoutEvent> {
    static constexpr const char* typeName = "CheckoutEvent";
    static constexpr const char* names[] = {"normal",         "findingCustomer", "checkCoupon",
                                            "createCustomer", "applyPolicy",     "paymentProcess",
                                            "removeCoupon"};
};

// The loading state of the bill.
enum class CheckoutPageState { normal, loading, loadingError };

template <> struct rec::EnumNames<CheckoutPageState> {
    static constexpr const char* typeName = "CheckoutPageState";
    static constexpr const char* names[] = {"normal", "loading", "loadingError"};
};

// What one successful application of the discounts was computed for: the bill lines (without
// the marks of a cancellation) and the choices. Its vouchers hold only while both are as they were.
struct DiscountBasis {
    std::vector<ProductCheckoutModel> products;
    std::optional<CustomerModel> customer;
    std::vector<CustomerPolicyModel> customerPolicySelects;
    std::vector<CustomerPolicyModel> coupons;
    int pointUse = 0;

    bool operator==(const DiscountBasis&) const = default;
    RECORD(DiscountBasis, FIELD(products, "products"), FIELD(customer, "customer"),
           FIELD(customerPolicySelects, "customerPolicySelects"), FIELD(coupons, "coupons"),
           FIELD(pointUse, "pointUse"))
};

struct CheckoutState {
    std::vector<ProductCheckoutModel> products;
    CheckoutEvent event = CheckoutEvent::normal;
    CheckoutPageState pageState = CheckoutPageState::normal;
    bool isCancelDish = false;
    double totalPayment = 0.0; // totalOrder less the granted discounts
    double totalOrder = 0.0;   // sum of the lines' totalOrdered
    std::optional<CustomerModel> customer;
    std::vector<CustomerPolicyModel> customerPolicies;
    std::vector<CustomerPolicyModel> customerPolicySelects; // empty or one
    std::vector<CustomerPolicyModel> coupons;               // the latest added first
    std::vector<PolicyResultModel> vouchers;
    rec::Json createVouchers = rec::Json::array();
    double totalDiscount = 0.0;
    int pointUse = 0;
    std::optional<CommentModel> comment;
    // What `vouchers` were granted for; absent when no application stands.
    std::optional<DiscountBasis> appliedFor;

    bool operator==(const CheckoutState&) const = default;
    // No JSON form is used; the keys serve the text form only.
    RECORD(CheckoutState, FIELD(products, "products"), FIELD(event, "event"),
           FIELD(pageState, "pageState"), FIELD(isCancelDish, "isCancelDish"),
           FIELD(totalPayment, "totalPayment"), FIELD(totalOrder, "totalOrder"),
           FIELD(customer, "customer"), FIELD(customerPolicies, "customerPolicies"),
           FIELD(customerPolicySelects, "customerPolicySelects"), FIELD(coupons, "coupons"),
           FIELD(vouchers, "vouchers"), FIELD(createVouchers, "createVouchers"),
           FIELD(totalDiscount, "totalDiscount"), FIELD(pointUse, "pointUse"),
           FIELD(comment, "comment"), FIELD(appliedFor, "appliedFor"))
};

// The bill and the choices as an application would send them now.
DiscountBasis discountBasis(const CheckoutState& state);
// A customer or a coupon is chosen, and no application stands for the bill and the choices.
bool choicesAwaitApplication(const CheckoutState& state);
// Drops granted discounts that no longer belong to the bill and the choices, so that what is
// shown is what the payment sends: nothing granted, the whole bill to pay.
void dropStaleDiscounts(CheckoutState& state);
