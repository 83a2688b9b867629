#pragma once

#include "order_bill.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace demo {

struct PaidVoucher {
    std::string name;
    double total = 0;
};

struct PaidBill {
    std::string restaurant;
    std::string table;
    std::string orderCode;
    std::vector<BillLine> lines;
    std::vector<PaidVoucher> vouchers;
    double totalOrder = 0;
    double totalDiscount = 0;
    double toPay = 0;
    nlohmann::ordered_json comment; // null when the guest gave no rating
};

// Whole dong with dots between thousands, e.g. "165.000 ₫".
std::string formatMoney(double amount);
// The plain-text bill printed at the bill printer.
std::string formatBill(const PaidBill& bill);

} // namespace demo
