#include "print_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "http_util.h"
#include "printer_connection.h"
#include "ticket.h"

namespace demo {

namespace {

// Body 1 when every printer that has lines to print took its ticket, else 0.
void printTicket(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
    requireWaiter(ctx.db, req);
    const Json body = parseJsonBody(req);
    const Json printers = body.value("infoPrint", Json());
    if (!printers.is_array()) {
        throw HttpError(400, "Thiếu danh sách máy in");
    }
    bool allPrinted = true;
    for (const auto& printer : printers) {
        if (!printer.is_object()) {
            throw HttpError(400, "Sai thông tin máy in");
        }
        const std::string ticket = formatTicket(body, integerField(printer, "type", 0, kMaxId));
        if (ticket.empty()) {
            continue;
        }
        const Json ip = printer.value("ip", Json());
        allPrinted = ip.is_string() &&
                     sendToPrinter(ip.get<std::string>(),
                                   static_cast<int>(integerField(printer, "port", 1, 65535)),
                                   ticket, ctx.printerTimeout) &&
                     allPrinted;
    }
    res.set_content(allPrinted ? "1" : "0", "application/json");
}

} // namespace

void registerPrintRoutes(httplib::Server& server, ServerContext& ctx) {
    server.Post(apiRoute("/v2/print-in-bill-order"),
                limitBody([&ctx](const httplib::Request& req, httplib::Response& res) {
                    printTicket(ctx, req, res);
                }));
}

} // namespace demo
