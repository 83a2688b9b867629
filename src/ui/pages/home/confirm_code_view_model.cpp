#include "confirm_code_view_model.h"

#include "home_notifier.h"
#include "home_view_model.h"
#include "session/dialog_service.h"

#include <QPointer>

void ConfirmCodeViewModel::confirm(const QString& code) {
    if (m_busy)
        return;
    confirmChecked(code);
}

QCoro::Task<> ConfirmCodeViewModel::confirmChecked(QString code) {
    QPointer<ConfirmCodeViewModel> self(this);
    const bool reachable = co_await serverReachableFromHome();
    // The dialog may have been closed while the server was checked.
    if (self && reachable)
        co_await self->verify(std::move(code));
}

QCoro::Task<> ConfirmCodeViewModel::verify(QString code) {
    QPointer<ConfirmCodeViewModel> self(this);
    setBusy(true);
    const std::optional<QString> message = co_await homeProvider().checkCode(code.trimmed());
    if (!self)
        co_return;
    if (message)
        DialogService::current().showMessage(*message);
    else
        emit accepted();
    if (self)
        self->setBusy(false);
}

void ConfirmCodeViewModel::setBusy(bool busy) {
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
