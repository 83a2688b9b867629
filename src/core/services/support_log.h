#pragma once

// The support log kept on the device, on every platform: the records the action log pushes
// and the app's warnings, through Qt's logging, into a small rotating file that only the
// device's user can read. Secrets are masked as the action log masks them.

#include "base/models/error_log_model.h"

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcActions)

namespace support_log {

// support.log grows to this size, then moves to support.log.1 (and .1 to .2); three files
// in all.
inline constexpr qint64 maxFileBytes = 1024 * 1024;
inline constexpr int keptFiles = 3;
inline const QString fileName = QStringLiteral("support.log");

// $XDG_STATE_HOME/radavoz/zadirav-ave, or ~/.local/state/radavoz/zadirav-ave.
QString defaultFolder();
// Writes every later warning, error and action record to <folder>/support.log; the handler
// installed before still gets every message. False when the folder cannot be made.
bool install(const QString& folder = defaultFolder());
// Back to the handler installed before; the file is closed.
void uninstall();
// Logs one action-log record (category zadirav.actions).
void record(const ErrorLogModel& log);

} // namespace support_log
