#pragma once

#include "discount_policy.h"

#include <vector>

// A policy offered to a customer, and also the form in which a coupon is held.
struct CustomerPolicyModel {
    QString id;
    QString name; // for a coupon, its code as the server names it
    std::optional<int> type;
    std::vector<DiscountPolicy> discount;

    bool operator==(const CustomerPolicyModel&) const = default;
    RECORD(CustomerPolicyModel, FIELD(id, "id"), FIELD(name, "name"), FIELD(type, "type"),
           FIELD(discount, "discount"))
};
