#pragma once

#include <QString>

// A new time-based (version 1) UUID in its text form, with a random node id.
QString newTimeUuid();
