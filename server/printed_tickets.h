#pragma once

#include "database.h"

#include <chrono>
#include <string>

namespace demo {

// The printers that took the ticket or bill of one "Idempotency-Key": a request retried after
// a lost answer, or pressed again after one printer failed, prints only where it is missing.
// Without a key nothing is remembered and every printer is given its ticket.
class PrintedTickets {
public:
    PrintedTickets(Database& db, std::string key);

    bool printed(const std::string& printer);
    void remember(const std::string& printer);

    // One printer for one kind of ticket, e.g. "127.0.0.1:9100/2".
    static std::string printerSlot(const std::string& ip, int port, const std::string& kind);

private:
    Database& db_;
    std::string key_;
};

// Gives `text` to the printer unless the key's record says it took it already, and records it
// when it does; true when the printer has it. The printer's turn is held from the check to
// the record, so a retry running alongside cannot print it twice.
bool printOnce(PrintedTickets& done, const std::string& ip, int port, const std::string& kind,
               const std::string& text, std::chrono::milliseconds timeout);

} // namespace demo
