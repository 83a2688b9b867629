#pragma once

#include "base/models/customer_policy_model.h"

#include <vector>

struct CouponRepositoryData {
    int status = 0;
    std::vector<CustomerPolicyModel> data; // the coupons found for the code

    bool operator==(const CouponRepositoryData&) const = default;
    RECORD(CouponRepositoryData, FIELD(status, "status"), FIELD(data, "data"))
};

// The answer of the coupon lookup.
struct CouponRepository {
    CouponRepositoryData data;

    bool operator==(const CouponRepository&) const = default;
    RECORD(CouponRepository, FIELD(data, "data"))

    // Written out, not generated from the field table: the action log carries exactly this text
    // for the answer, its indentation and its "required" on nullable fields included.
    static QString getModelInterface() {
        return QStringLiteral("required CouponRepositoryData data,\n"
                              "    CouponRepositoryData{\n"
                              "      required int status,\n"
                              "      required List<CustomerPolicyModel> data,\n"
                              "      ---\n"
                              "      CustomerPolicyModel{\n"
                              "        required String id,\n"
                              "    required String name,\n"
                              "    required int? type,\n"
                              "    required List<DiscountPolicy> discount,\n"
                              "    \n"
                              "        ---\n"
                              "        DiscountPolicy{\n"
                              "          String? id,\n"
                              "    String? name,\n"
                              "    required int type,\n"
                              "    required int amount,\n"
                              "    \n"
                              "        }\n"
                              "      }\n"
                              "    }\n"
                              "    ");
    }
};
