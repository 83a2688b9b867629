#include "printed_tickets.h"

#include "printer_connection.h"

namespace demo {

PrintedTickets::PrintedTickets(Database& db, std::string key)
    : db_(db)
    , key_(std::move(key)) {}

bool PrintedTickets::printed(const std::string& printer) {
    return !key_.empty() &&
           !db_.query("SELECT 1 FROM printed_tickets WHERE key = ? AND printer = ?",
                      {key_, printer})
                .empty();
}

void PrintedTickets::remember(const std::string& printer) {
    if (!key_.empty())
        db_.run("INSERT OR IGNORE INTO printed_tickets(key, printer) VALUES(?, ?)",
                {key_, printer});
}

std::string PrintedTickets::printerSlot(const std::string& ip, int port, const std::string& kind) {
    return ip + ":" + std::to_string(port) + "/" + kind;
}

bool printOnce(PrintedTickets& done, const std::string& ip, int port, const std::string& kind,
               const std::string& text, std::chrono::milliseconds timeout) {
    const auto turn = printerTurn(ip, port);
    const std::string slot = PrintedTickets::printerSlot(ip, port, kind);
    if (done.printed(slot)) {
        return true;
    }
    if (!sendToPrinter(ip, port, text, timeout)) {
        return false;
    }
    done.remember(slot);
    return true;
}

} // namespace demo
