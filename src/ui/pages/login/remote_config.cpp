/*
 * Handles one pushed configuration: the message is decoded, filtered by its type, confirmed in a
 * dialog and then applied. Applying writes each value that is present to the local storage, and
 * also hands style and address to the running app; absent values keep their current setting.
 */
#include "remote_config.h"

#include "configs/api_config.h"
#include "configs/app_config.h"
#include "configs/custom_style.h"
#include "configs/string_config.h"
#include "core/storages/local_storage.h"
#include "session/app_providers.h"
#include "session/dialog_service.h"
#include "utils/extension.h"

QCoro::Task<> onRemoteMessage(RemoteMessage message, QPointer<QObject> screen) {
    DataRemoteModel config;
    try {
        config = rec::fromJson<DataRemoteModel>(message.data);
    } catch (const rec::DecodeError&) {
        co_return;
    }
    // The screen is checked before the question is asked, not again after the answer.
    if (config.type != AppConfig::configKeyword || !screen)
        co_return;
    const bool accepted = co_await DialogService::current().confirmAction(
        message.body.value_or(QString()), message.title.value_or(StringConfig::setup),
        StringConfig::accept);
    if (!accepted)
        co_return;
    // Values applied before an exception stay applied; the rest, including the login check, is
    // skipped.
    try {
        applyRemoteConfig(config);
    } catch (const std::exception& e) {
        qWarning("Remote configuration not applied: %s", e.what());
    }
}

void applyRemoteConfig(const DataRemoteModel& config) {
    const LocalStorage& storage = localStorageProvider();
    if (config.styleId) {
        bool whole = false;
        // toInt() clears the flag for text such as "2a" or "1.5", while "2" gives 2.
        const int style = config.styleId->toInt(&whole);
        if (!whole)
            return;
        storage.changeStyle(style);
        CustomStyle::instance().updateStyle(style);
    }
    if (config.ipConfig) {
        storage.setApiUrl(*config.ipConfig);
        ApiConfig::changeApi(*config.ipConfig);
    }
    if (config.enableOrderOnline)
        storage.setEnableOrderOnline(parseBool(*config.enableOrderOnline));
    checkLoginProvider().refresh();
}
