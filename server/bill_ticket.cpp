#include "bill_ticket.h"

#include <cmath>
#include <sstream>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

const std::string kRule(32, '-');

void printRating(std::ostream& out, const Json& comment) {
    if (!comment.is_object()) {
        return;
    }
    const Json star = comment.value("star", Json());
    const Json ticks = comment.value("comment_checkbox", Json());
    const Json opinion = comment.value("textarea", Json());
    const bool ticked = ticks.is_array() && !ticks.empty();
    const bool written = opinion.is_string() && !opinion.get<std::string>().empty();
    if (!star.is_number_integer() && !ticked && !written) {
        return;
    }
    out << kRule << '\n';
    if (star.is_number_integer()) {
        out << "Đánh giá: " << star.get<std::int64_t>() << "/5 sao\n";
    }
    if (ticked) {
        std::string joined;
        for (const Json& tick : ticks) {
            joined += (joined.empty() ? "" : ", ") + tick.get<std::string>();
        }
        out << "Khách hài lòng: " << joined << '\n';
    }
    if (written) {
        out << "Ý kiến khách hàng: " << opinion.get<std::string>() << '\n';
    }
}

} // namespace

std::string formatMoney(double amount) {
    const long long whole = std::llround(amount);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ".");
    }
    return (whole < 0 ? "-" : "") + digits + " ₫";
}

std::string formatBill(const PaidBill& bill) {
    std::ostringstream out;
    out << "HOÁ ĐƠN THANH TOÁN\n";
    out << bill.restaurant << '\n';
    out << "Bàn: " << bill.table << '\n';
    out << "Mã đơn: " << bill.orderCode << '\n';
    out << kRule << '\n';
    for (const BillLine& line : bill.lines) {
        out << line.quantity << " x " << line.name << " (" << line.unit << ")\n";
        out << "    " << formatMoney(std::stod(line.unitPrice)) << " = "
            << formatMoney(line.total()) << '\n';
    }
    if (!bill.vouchers.empty()) {
        out << kRule << '\n';
        for (const PaidVoucher& voucher : bill.vouchers) {
            out << voucher.name << ": " << formatMoney(-voucher.total) << '\n';
        }
    }
    out << kRule << '\n';
    out << "Tổng hoá đơn: " << formatMoney(bill.totalOrder) << '\n';
    out << "Giảm giá: " << (bill.totalDiscount > 0 ? "-" : "") << formatMoney(bill.totalDiscount)
        << '\n';
    out << "Tiền thanh toán: " << formatMoney(bill.toPay) << '\n';
    printRating(out, bill.comment);
    return out.str();
}

} // namespace demo
