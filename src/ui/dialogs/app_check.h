#pragma once

// Start-of-screen checks run in front of actions.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

// Pings the server's host; starts `followUp` (not waiting for it) when it answers and the
// calling screen is still shown, otherwise shows the network message on that screen
// (naming the server's address when `nameAddress`).
QCoro::Task<> checkLocalNetwork(std::function<void()> followUp, QPointer<QObject> screen,
                                bool nameAddress = false);

// The message of a failed check. The login screen names the address, since that is where a
// device that was set up wrong, or not at all, first fails.
QString unreachableMessage(const QString& baseUrl, bool nameAddress);

// The home screen installs this to show "Kiểm tra kết nối" while a check runs
// (true when a check starts, false when it ends). Nothing is shown where none is installed.
std::function<void(bool checking)>& checkLocalNetworkEventHook();
