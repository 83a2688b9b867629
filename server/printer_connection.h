#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace demo {

// Writes `data` to a raw TCP printer and waits for it to close the connection; true only when
// every byte was written and the printer closed cleanly within `timeout` for the whole
// exchange (connecting, writing and the closing), so the ticket has been taken in. Only loopback
// addresses are served: the demo's printers are simulators on this machine.
bool sendToPrinter(const std::string& ip, int port, const std::string& data,
                   std::chrono::milliseconds timeout);

// One printer takes one exchange at a time; each printer has its own turn, so a hung printer
// holds up only what waits for that printer.
std::unique_lock<std::mutex> printerTurn(const std::string& ip, int port);

} // namespace demo
