#pragma once

#include "server_context.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace demo {

nlohmann::ordered_json restaurantJson(const ServerContext& ctx);
std::optional<std::string> setting(Database& db, const std::string& key);

} // namespace demo
