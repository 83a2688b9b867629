#pragma once

#include "database.h"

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

} // namespace demo
