#include "printed_tickets.h"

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

} // namespace demo
