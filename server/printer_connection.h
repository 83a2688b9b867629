#pragma once

#include <chrono>
#include <string>

namespace demo {

// Writes `data` to a raw TCP printer and waits for it to close the connection; true only when
// every byte was written and the printer closed cleanly within `timeout` (per step), so the
// ticket has been taken in. Only loopback addresses are served: the demo's printers are
// simulators on this machine.
bool sendToPrinter(const std::string& ip, int port, const std::string& data,
                   std::chrono::milliseconds timeout);

} // namespace demo
