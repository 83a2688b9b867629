#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace demo {

// The plain-text ticket of a print request for the printer of `printerType`: the header,
// the lines of that printer type and the note or cancellation reason. Empty when no line
// is for that printer.
std::string formatTicket(const nlohmann::ordered_json& request, std::int64_t printerType);

} // namespace demo
