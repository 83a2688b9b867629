#include "ticket_lines.h"

rec::Json checkoutLine(const ProductCheckoutModel& item, TicketKind kind) {
    rec::Json line = rec::Json::object();
    line["id"] = item.id;
    line["name"] = item.name.toStdString();
    line["price"] = item.unitPrice.toStdString();
    line["dollarSign"] = "vnđ";
    line["count"] = kind == TicketKind::cancellation ? item.quantityCancel : item.quantity;
    line["unit"] = item.unit.toStdString();
    if (kind == TicketKind::bill)
        line["tax"] = item.tax;
    line["printer_type"] = rec::encode(item.printerType);
    if (kind == TicketKind::cancellation)
        line["tax"] = item.tax;
    return line;
}

std::optional<int> wholeNumber(const QByteArray& body) {
    bool ok = false;
    const int value = QString::fromUtf8(body).trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}
