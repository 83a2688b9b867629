#include "app_check_type_order.h"

#include "core/network/app_helper.h"
#include "core/storages/local_storage.h"

#include <QJSEngine>
#include <QPointer>
#include <QTimer>

OrderTypeCheck& OrderTypeCheck::instance() {
    static OrderTypeCheck check(nullptr);
    return check;
}

OrderTypeCheck* OrderTypeCheck::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void OrderTypeCheck::setHomeShown(bool shown) {
    if (shown == m_homeShown)
        return;
    m_homeShown = shown;
    emit homeShownChanged();
}

void OrderTypeCheck::checkTypeOrder() {
    if (m_offered)
        return;
    QTimer::singleShot(0, this, [this] {
        // Several builds may have asked before this turn; offer once.
        if (m_offered || !m_homeShown)
            return;
        bool enabled = false;
        try {
            enabled = localStorageProvider().getEnableOrderOnline();
        } catch (const std::exception&) {
            return; // a damaged setting offers nothing; the More screen still can
        }
        if (!enabled)
            return;
        m_offered = true;
        emit openOrderTypeDialog();
    });
}

void OrderTypeCheck::orderTypeDialogClosed() {
    QCoro::connect(AppHelper::initTokenAndTypeOrder(true), this, [] {});
}

void OrderTypeCheck::homeClosed() {
    AppHelper::token.clear();
    AppHelper::typeOrder = 0;
    m_offered = false;
    setHomeShown(false);
}
