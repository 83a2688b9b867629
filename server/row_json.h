// A row's nullable columns as JSON values.
#pragma once

#include "database.h"
#include "http_util.h"

#include <cstddef>

namespace demo {

Json textOrNull(const Row& row, std::size_t i);
Json integerOrNull(const Row& row, std::size_t i);

} // namespace demo
