#include "order_bill.h"

#include "http_util.h"

namespace demo {

double BillLine::total() const {
    return std::stod(unitPrice) * static_cast<double>(quantity);
}

OrderStatus orderStatus(Database& db, std::int64_t orderId) {
    const auto rows = db.query("SELECT o.open, p.order_id IS NOT NULL FROM orders o "
                               "LEFT JOIN payments p ON p.order_id = o.id WHERE o.id = ?",
                               {orderId});
    if (rows.empty()) {
        return OrderStatus::missing;
    }
    if (rows.front().integer(1) != 0) {
        return OrderStatus::paid;
    }
    return rows.front().integer(0) != 0 ? OrderStatus::open : OrderStatus::cancelled;
}

void requireOpenOrder(Database& db, std::int64_t orderId) {
    switch (orderStatus(db, orderId)) {
    case OrderStatus::open:
        return;
    case OrderStatus::paid:
        throw HttpError(409, "Đơn bàn đã được thanh toán");
    default:
        throw HttpError(404, "Không tìm thấy đơn bàn");
    }
}

std::vector<BillLine> orderBill(Database& db, std::int64_t orderId) {
    std::vector<BillLine> lines;
    for (const Row& r : db.query("SELECT dish_id, quantity, unit_price, name, unit, tax, "
                                 "printer_type FROM order_lines WHERE order_id = ? ORDER BY rowid",
                                 {orderId})) {
        lines.push_back({r.integer(0), r.integer(1), r.text(2), r.text(3), r.text(4), r.real(5),
                         r.isNull(6) ? std::nullopt : std::optional(r.integer(6))});
    }
    return lines;
}

double billTotal(const std::vector<BillLine>& lines) {
    double total = 0.0;
    for (const BillLine& line : lines) {
        total += line.total();
    }
    return total;
}

} // namespace demo
