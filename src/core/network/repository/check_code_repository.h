#pragma once

#include "base/json/model_interface.h"
#include "base/json/record.h"

struct CheckCodeRepositoryData {
    bool checkCode = false;
    std::optional<QString> appCheck;

    bool operator==(const CheckCodeRepositoryData&) const = default;
    RECORD(CheckCodeRepositoryData, FIELD(checkCode, "checkCode"), FIELD(appCheck, "appCheck"))
};

// The answer to the access-code check.
struct CheckCodeRepository {
    CheckCodeRepositoryData data;

    bool operator==(const CheckCodeRepository&) const = default;
    RECORD(CheckCodeRepository, FIELD(data, "data"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
