#pragma once

#include <string>

namespace demo {

// Writes `data` to a raw TCP printer and waits briefly for it to close the connection, so a
// ticket has been taken in when this returns true. Only loopback addresses are served: the
// demo's printers are simulators on this machine.
bool sendToPrinter(const std::string& ip, int port, const std::string& data);

} // namespace demo
