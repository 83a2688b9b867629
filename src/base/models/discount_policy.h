#pragma once

#include "base/json/record.h"

// One discount entry of a policy or coupon: a dish (id and name) or, without a name, the
// whole bill; a percentage (type 1) or an amount of money (any other type).
struct DiscountPolicy {
    static constexpr int percentage = 1;

    std::optional<QString> id; // product id as text
    std::optional<QString> name;
    int type = 0;
    qint64 amount = 0;

    bool operator==(const DiscountPolicy&) const = default;
    RECORD(DiscountPolicy, FIELD(id, "id"), FIELD(name, "name"), FIELD(type, "type"),
           FIELD(amount, "amount"))

    // The display rule of every list of entries: "Tổng bill" without a name; "-10%" or
    // "-20.000 ₫".
    QString leftText() const;
    QString rightText() const;
};
