#include "print_routes.h"

#include "auth.h"
#include "body_limit.h"
#include "http_util.h"
#include "idempotency.h"
#include "printed_tickets.h"
#include "request_fields.h"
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
    PrintedTickets done(ctx.db, idempotencyKey(ctx, req));
    bool allPrinted = true;
    for (const auto& printer : printers) {
        if (!printer.is_object()) {
            throw HttpError(400, "Sai thông tin máy in");
        }
        const std::int64_t type = integerField(printer, "type", 0, kMaxId);
        const std::string ticket = formatTicket(body, type);
        if (ticket.empty()) {
            continue;
        }
        const Json ip = printer.value("ip", Json());
        if (!ip.is_string()) {
            allPrinted = false;
            continue;
        }
        const int port = static_cast<int>(integerField(printer, "port", 1, 65535));
        if (!printOnce(done, ip.get<std::string>(), port, std::to_string(type), ticket,
                       ctx.printerTimeout)) {
            allPrinted = false;
        }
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
