#pragma once

#include "record.h"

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

    static QString getModelInterface() {
        return QStringLiteral("required CheckCodeRepositoryData data,\n"
                              "---\n"
                              "CheckCodeRepositoryData{\n"
                              "  required bool checkCode,\n"
                              "  String? appCheck,\n"
                              "}\n");
    }
};
