#pragma once

#include "database.h"

#include <chrono>
#include <string>

namespace demo {

// Loopback ports of the demo printers, one per printer type.
struct PrinterPorts {
    int bill = 9101;    // type 1
    int kitchen = 9102; // type 2
    int bar = 9104;     // type 4
};

// What clients must present: the cloud API key ("?key=") and the push server key
// ("Authorization: key=").
struct ClientKeys {
    std::string api = "demo-key";
    std::string push = "demo-push-key";
};

// How sign-in and the staff access code are guarded.
struct SignInGuard {
    int attempts = 5; // tries that did not succeed, per client address and route...
    std::chrono::milliseconds attemptWindow{60000}; // ...within this time
    // A waiter's token lasts a long restaurant day and is gone by the next morning.
    std::chrono::milliseconds tokenLifetime{std::chrono::hours(16)};
};

// Whether an "Idempotency-Key" makes a repeated write be answered from its first time
// (honoured, said so by echoing the key) or is ignored as by a server that knows no keys.
enum class IdempotencyKeys { honoured, ignored };

struct ServerContext {
    Database& db;
    int port = 0; // the port actually bound, known only after binding
    PrinterPorts printers;
    ClientKeys keys;
    std::chrono::milliseconds printerTimeout{3000}; // one whole exchange with one printer
    SignInGuard signIn;
    IdempotencyKeys idempotency = IdempotencyKeys::honoured;

    // Addresses handed out (logo, pictures, configurations) follow the port of this run.
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }
};

} // namespace demo
