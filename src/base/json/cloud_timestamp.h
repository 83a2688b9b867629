#pragma once

// The one typed value of cloud documents that JSON lacks: a timestamp, written as
// cloudTimestamp(...) and read back in the same shape.

#include "record.h"

#include <QDateTime>
#include <optional>

// A timestamp value; cloudTimestampOf reads one back (nothing for any other value).
rec::Json cloudTimestamp(const QDateTime& moment);
std::optional<QDateTime> cloudTimestampOf(const rec::Json& value);
