#pragma once

#include <chrono>

// The time-out the app's REST client starts with. The environment variable
// ZADIRAV_CLIENT_TIMEOUT_MS (a whole number of milliseconds above 0) shortens it for a test run
// of the whole app, such as the fault-injection benchmarks; unset or unreadable, it is
// RestClient::defaultTimeout.
std::chrono::milliseconds startupClientTimeout();
