#pragma once

#include "base/json/model_interface.h"
#include "base/json/record.h"

// The answer to sending dishes to the kitchen or cancelling dishes.
struct ProcessOrderRepository {
    int status = 0;
    rec::Json message;
    std::optional<int> timesOrder; // handed on unchanged to the print request

    bool operator==(const ProcessOrderRepository&) const = default;
    RECORD(ProcessOrderRepository, FIELD(status, "status"), FIELD(message, "message"),
           FIELD(timesOrder, "times_order"))

    static QString getModelInterface() { return rec::modelInterface<Self>(); }
};
