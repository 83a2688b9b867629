#pragma once

#include "base/json/record.h"

struct CustomerCreateRepositoryData {
    int status = 0;
    rec::Json data; // not interpreted

    bool operator==(const CustomerCreateRepositoryData&) const = default;
    RECORD(CustomerCreateRepositoryData, FIELD(status, "status"), FIELD(data, "data"))
};

// The answer of the customer creation; only its shape is checked.
struct CustomerCreateRepository {
    CustomerCreateRepositoryData data;

    bool operator==(const CustomerCreateRepository&) const = default;
    RECORD(CustomerCreateRepository, FIELD(data, "data"))
};
