/*
 * Decides when to offer the app update and sends the accepted offer on as openRequested. A screen
 * registers through checkUpdateApp(); check() then waits one event loop turn, subscribes once to
 * the release answer and prompts if it is true. Later changes of the answer run check() again for
 * the screen registered last.
 */
#include "app_check_update.h"

#include "base/state/delay.h"
#include "base/state/registry.h"
#include "core/network/app_helper.h"
#include "session/dialog_service.h"
#include "update_app_providers.h"

#include <QJSEngine>

UpdateAppCheck::UpdateAppCheck(QObject* parent)
    : QObject(parent) {}

UpdateAppCheck* UpdateAppCheck::create(QQmlEngine*, QJSEngine*) {
    UpdateAppCheck* check = &updateAppCheck();
    QJSEngine::setObjectOwnership(check, QJSEngine::CppOwnership);
    return check;
}

UpdateAppCheck& updateAppCheck() {
    return Registry::instance().get<UpdateAppCheck>(QStringLiteral("updateAppCheck"),
                                                    [] { return new UpdateAppCheck(nullptr); });
}

void UpdateAppCheck::checkUpdateApp(QObject* screen) {
    m_screen = screen;
    check(m_screen);
}

QCoro::Task<> UpdateAppCheck::check(QPointer<QObject> screen) {
    if (!isAndroid || updateAccepted)
        co_return;
    QPointer<UpdateAppCheck> self(this);
    co_await delay(std::chrono::milliseconds(0));
    // Several checks may have been waiting in the same turn; the first to prompt sets m_promptOpen
    // and the others stop here.
    if (!self || !screen || self->m_promptOpen || updateAccepted)
        co_return;
    Async<bool>& available = checkUpdateAppProvider();
    if (!m_following) {
        m_following = true;
        // The shown screen asks again each time a new release becomes known.
        connect(&available, &AsyncValue::changed, this, [this, &available] {
            // Loading is skipped so that true, loading, true does not count as a new release.
            if (available.isLoading())
                return;
            const bool now = available.hasData() && *available.value();
            const bool appeared = now && !m_available;
            m_available = now;
            if (appeared && m_screen)
                check(m_screen);
        });
    }
    if (!available.hasData() || !*available.value())
        co_return;
    m_promptOpen = true;
    const bool accepted = co_await DialogService::current().confirmAction(
        QStringLiteral("Đã có phiên bản mới, hãy cập nhật ngay"),
        QStringLiteral("Cập nhật phần mềm"), QStringLiteral("Cập nhật ngay").toUpper());
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so declining leaves later prompts possible.
    m_promptOpen = false;
    if (!accepted)
        co_return;
    updateAccepted = true;
    // The screen may have been destroyed while the prompt was open.
    if (screen)
        emit openRequested();
}
