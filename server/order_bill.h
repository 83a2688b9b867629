#pragma once

#include "database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// One dish of an order as the server counts it.
struct BillLine {
    std::int64_t dishId = 0;
    std::int64_t quantity = 0;
    std::string unitPrice; // decimal text, as the menu gives it
    std::string name;
    std::string unit;
    double tax = 0;
    std::optional<std::int64_t> printerType;

    double total() const;
};

enum class OrderStatus { missing, open, cancelled, paid };

OrderStatus orderStatus(Database& db, std::int64_t orderId);
// Throws 404 for an unknown or cancelled order and 409 for a paid one.
void requireOpenOrder(Database& db, std::int64_t orderId);
std::vector<BillLine> orderBill(Database& db, std::int64_t orderId);
// Line totals added in bill order.
double billTotal(const std::vector<BillLine>& lines);

} // namespace demo
