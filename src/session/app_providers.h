#pragma once

// The shared values of the application root: the login check that routes between splash,
// login and home, and the stored login record.

#include "base/state/async_value.h"
#include "core/network/repository/login_repository.h"

#include <chrono>

// The splash stays up at least this long on every run of the login check.
inline constexpr std::chrono::milliseconds defaultCheckLoginDelay{1500};
std::chrono::milliseconds checkLoginDelay();
// Tests shorten the wait.
void setCheckLoginDelay(std::chrono::milliseconds delay);

// Applies the stored base URL and style, waits checkLoginDelay(), then yields whether a
// login token is stored. Refreshing it is the one way between login and home. A setting
// stored with a value of the wrong type goes back to its default, noted in startNotice().
Async<bool>& checkLoginProvider();

// What the login check reset, for the waiter to read before going on; "" when nothing was.
QString startNotice();
void acknowledgeStartNotice();

// The stored login record; fails when none is stored or it cannot be read.
Async<LoginRepository>& userInfoProvider();
