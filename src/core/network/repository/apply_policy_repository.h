#pragma once

#include "base/models/policy_result_model.h"

#include <vector>

struct ApplyPolicyRepositoryData {
    int status = 0;
    std::vector<PolicyResultModel> data; // the granted discounts
    rec::Json dataCreateVouchers;        // passed back with the payment

    bool operator==(const ApplyPolicyRepositoryData&) const = default;
    RECORD(ApplyPolicyRepositoryData, FIELD(status, "status"), FIELD(data, "data"),
           FIELD(dataCreateVouchers, "dataCreateVouchers"))
};

// The answer of the application of policies: the server's discounts for the selection.
struct ApplyPolicyRepository {
    ApplyPolicyRepositoryData data;

    bool operator==(const ApplyPolicyRepository&) const = default;
    RECORD(ApplyPolicyRepository, FIELD(data, "data"))

    // Written out, not generated from the field table: the action log carries exactly this text
    // for the answer, its indentation and its "required" on nullable fields included.
    static QString getModelInterface() {
        return QStringLiteral("required ApplyPolicyRepositoryData data,\n"
                              "    ApplyPolicyRepositoryData{\n"
                              "      required int status,\n"
                              "      required List<PolicyResultModel> data,\n"
                              "      required dynamic dataCreateVouchers,\n"
                              "      ---\n"
                              "      PolicyResultModel{\n"
                              "        required String name,\n"
                              "        required double total,\n"
                              "      }\n"
                              "    }\n"
                              "    ");
    }
};
