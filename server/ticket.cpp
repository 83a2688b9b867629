/*
 * Builds the ticket text by filtering a request's order lines down to one printer type, then
 * wrapping them in header and footer text. Lines are collected first, because whether a ticket
 * exists at all depends on them. Missing keys become empty text through the lookup helpers.
 */
#include "ticket.h"

#include <sstream>

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kStatusSending = 2;
const std::string kRule(32, '-');

// Values are shown as sent: numbers or text, nothing for null.
std::string text(const Json& value) {
    if (value.is_null()) {
        return "";
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string field(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) ? text(object[key]) : "";
}

// A line whose type is missing, null or not an integer, such as "1" in quotes, goes to printer 0
// only.
bool isForPrinter(const Json& line, std::int64_t printerType) {
    const Json type = line.value("printer_type", Json());
    return type.is_number_integer() ? type.get<std::int64_t>() == printerType : printerType == 0;
}

} // namespace

// The request must be a JSON object, since value() throws on anything else.
std::string formatTicket(const Json& request, std::int64_t printerType) {
    const Json lines = request.value("orderLineItems", Json());
    std::ostringstream body;
    if (lines.is_array()) {
        for (const auto& line : lines) {
            if (line.is_object() && isForPrinter(line, printerType)) {
                body << field(line, "count") << " x " << field(line, "name");
                const std::string unit = field(line, "unit");
                body << (unit.empty() ? "" : " (" + unit + ")") << '\n';
            }
        }
    }
    // Every matching line writes at least " x " and a newline, so an empty body means that none
    // matched.
    if (body.str().empty()) {
        return "";
    }
    // Only the number 2 counts as sending; a missing status or the text "2" gives a cancellation
    // ticket.
    const bool sending = request.value("status", Json()) == kStatusSending;
    const Json order = request.value("order", Json());
    std::ostringstream out;
    out << (sending ? "PHIẾU GỌI MÓN" : "PHIẾU HUỶ MÓN") << '\n';
    out << field(request.value("restaurant", Json()), "name") << '\n';
    out << "Bàn: " << field(order, "table_name") << '\n';
    out << "Mã đơn: " << field(order, "code") << '\n';
    out << "Lần gọi: " << field(order, "order_time") << '\n';
    out << "Máy in loại: " << printerType << '\n';
    out << kRule << '\n' << body.str() << kRule << '\n';
    if (sending) {
        const std::string note = field(request, "description");
        out << "Ghi chú: " << (note.empty() ? "-" : note) << '\n';
    } else {
        out << "Lý do huỷ: " << field(request, "content_cancel_order") << '\n';
    }
    return out.str();
}

} // namespace demo
