#pragma once

#include "base/models/customer_policy_model.h"

#include <vector>

struct CustomerRepositoryData {
    int status = 0;
    rec::Json customer; // a CustomerModel object, or an array when no customer was found
    std::optional<std::vector<CustomerPolicyModel>> data; // the policies offered

    bool operator==(const CustomerRepositoryData&) const = default;
    RECORD(CustomerRepositoryData, FIELD(status, "status"), FIELD(customer, "customer"),
           FIELD(data, "data"))
};

// The answer of the customer lookup.
struct CustomerRepository {
    CustomerRepositoryData data;

    bool operator==(const CustomerRepository&) const = default;
    RECORD(CustomerRepository, FIELD(data, "data"))

    // Written out, not generated from the field table: the action log carries exactly this text
    // for the answer, its indentation and its "required" on nullable fields included.
    static QString getModelInterface() {
        return QStringLiteral("required CustomerRepositoryData data,\n"
                              "    ---\n"
                              "    CustomerRepositoryData{\n"
                              "      required int status,\n"
                              "      required dynamic customer,\n"
                              "      required List<CustomerPolicyModel>? data,\n"
                              "      ---\n"
                              "      CustomerPolicyModel{\n"
                              "        required String id,\n"
                              "        required String name,\n"
                              "        required int? type,\n"
                              "        required List<DiscountPolicy> discount,\n"
                              "        ---\n"
                              "        DiscountPolicy{\n"
                              "          String? id,\n"
                              "          String? name,\n"
                              "          required int type,\n"
                              "          required int amount,\n"
                              "        }\n"
                              "        ---\n"
                              "        CustomerModel{\n"
                              "          required dynamic id,\n"
                              "          required String name,\n"
                              "          required String phoneNumber,\n"
                              "          required String? dob,\n"
                              "          required int? point,\n"
                              "          required String? level,\n"
                              "          required int? exchange,\n"
                              "        }\n"
                              "      }\n"
                              "    }\n"
                              "    ");
    }
};
