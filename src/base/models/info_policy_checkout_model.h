#pragma once

#include "customer_model.h"
#include "customer_policy_model.h"
#include "policy_result_model.h"

#include <vector>

// The discount choices of one order, kept on the device under "policy_for_checkout".
struct InfoPolicyCheckoutModel {
    int orderId = 0;
    std::optional<CustomerModel> customer;
    std::optional<std::vector<CustomerPolicyModel>> customerPolicies;
    std::optional<std::vector<CustomerPolicyModel>> customerPolicySelects;
    std::optional<std::vector<CustomerPolicyModel>> coupons;
    std::optional<std::vector<PolicyResultModel>> vouchers; // never filled when saving
    rec::Json createVouchers;
    std::optional<double> totalDiscount;
    std::optional<int> pointUse;

    bool operator==(const InfoPolicyCheckoutModel&) const = default;
    RECORD(InfoPolicyCheckoutModel, FIELD(orderId, "order_id"), FIELD(customer, "customer"),
           FIELD(customerPolicies, "customer_policies"),
           FIELD(customerPolicySelects, "customer_policy_selects"), FIELD(coupons, "coupons"),
           FIELD(vouchers, "vouchers"), FIELD(createVouchers, "create_vouchers"),
           FIELD(totalDiscount, "total_discount"), FIELD(pointUse, "point_use"))
};
