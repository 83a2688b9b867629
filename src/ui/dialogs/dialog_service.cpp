/*
 * Keeps the process-wide pointer behind DialogService::current(); install() must come before the
 * first current(), and nothing here deletes the service.
 */
#include "session/dialog_service.h"

#include <QtGlobal>

namespace {
DialogService* installed = nullptr;
}

DialogService& DialogService::current() {
    Q_ASSERT_X(installed, "DialogService", "no dialog service installed");
    return *installed;
}

void DialogService::install(DialogService* service) {
    installed = service;
}

void DialogService::uninstall(DialogService* service) {
    // A service that was already replaced must not clear its successor.
    if (installed == service)
        installed = nullptr;
}
