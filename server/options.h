#pragma once

#include "fault_plan.h"
#include "server_context.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace demo {

struct Options {
    int port = 8080;
    std::filesystem::path dataDir = "restaurant-demo-data";
    bool largeMenu = false;
    std::optional<int> printerPort; // run as a printer simulator
    std::filesystem::path printerOut;
    PrinterPorts printers;
    ClientKeys keys;
    std::chrono::milliseconds printerTimeout{3000};
    SignInGuard signIn;
    IdempotencyKeys idempotency = IdempotencyKeys::honoured;
    FaultOptions faults; // for the server and for a printer simulator alike
};

// Throws std::invalid_argument with a message for the user.
Options parseOptions(int argc, char** argv);
extern const char* const kUsage;

} // namespace demo
