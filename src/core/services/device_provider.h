#pragma once

#include "base/state/async_value.h"

#include <QStringList>

// The device information shown on the login and More screens: the stored device number,
// the Wi-Fi IP address and the Wi-Fi name, each "Không xác định" when missing.
Async<QStringList>& deviceProvider();
