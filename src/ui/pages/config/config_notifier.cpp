/*
 * Keeps what the setup screen shows and carries out its actions. After construction, a change
 * edits a copy of m_state and hands it to setState(), which signals only a real difference. init()
 * fills the form from local storage, and saving writes back to storage as well as to ApiConfig and
 * CustomStyle. The screen's actions run as coroutines that turn exceptions into messages, and a
 * QPointer tells them whether the notifier still exists before they emit a signal.
 */
#include "config_notifier.h"

#include "config_providers.h"
#include "configs/api_config.h"
#include "configs/custom_style.h"
#include "core/services/cloud_store.h"
#include "core/storages/local_storage.h"
#include "restaurant_config_list_model.h"
#include "session/dialog_service.h"
#include "utils/api_url.h"

#include <QPointer>

namespace {

const QString confirmTitle = QStringLiteral("Thông tin cấu hình");

} // namespace

Config2Notifier::Config2Notifier(QObject* parent)
    : QObject(parent)
    , m_listOffered(hasCloudStore()) {
    // Without the cloud there is no list to choose from: the form is the only way.
    if (!m_listOffered)
        m_state.typeConfig = TypeConfigPage::manual;
}

void Config2Notifier::setState(ConfigState next) {
    // Setting the same values again emits nothing, so a control that writes back what it has just
    // read starts no new round of updates.
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<> Config2Notifier::init() {
    ConfigState next = m_state;
    next.pageState = ConfigPageState::loading;
    setState(next);
    const LocalStorage& storage = localStorageProvider();
    const QString apiUrl = storage.getApiUrl();
    const int style = storage.getStyle();
    const bool orderOnline = storage.getEnableOrderOnline();
    // Copied afresh: slots connected directly to stateChanged run inside the setState() above, and
    // what they changed would be lost if the older copy were written back.
    next = m_state;
    next.pageState = ConfigPageState::normal;
    next.apiUrl = apiUrl;
    next.styleIdSelected = style;
    next.enableOrderOnline = orderOnline;
    next.styleIds = {1, 2};
    setState(std::move(next));
    co_return;
}

void Config2Notifier::changeTypeConfig() {
    // With no list to go to, the screen stays on the form that the constructor chose.
    if (!m_listOffered)
        return;
    ConfigState next = m_state;
    next.typeConfig = manual() ? TypeConfigPage::chose : TypeConfigPage::manual;
    setState(std::move(next));
}

void Config2Notifier::changeKeyword(const QString& keyword) {
    ConfigState next = m_state;
    next.keyword = keyword;
    setState(std::move(next));
}

void Config2Notifier::changeStyleSelect(int styleId) {
    ConfigState next = m_state;
    next.styleIdSelected = styleId;
    setState(std::move(next));
}

void Config2Notifier::changeEnableOrderOnline(bool enabled) {
    ConfigState next = m_state;
    next.enableOrderOnline = enabled;
    setState(std::move(next));
}

// Only the address comes as an argument. The style and the online switch are taken from m_state,
// so changeStyleSelect() and changeEnableOrderOnline() must have run before this.
QCoro::Task<> Config2Notifier::saveConfigs(QString apiUrl) {
    const LocalStorage& storage = localStorageProvider();
    storage.setApiUrl(apiUrl);
    ApiConfig::changeApi(apiUrl);
    storage.changeStyle(m_state.styleIdSelected);
    CustomStyle::instance().updateStyle(m_state.styleIdSelected);
    storage.setEnableOrderOnline(m_state.enableOrderOnline);
    // A remembered ready-made configuration would no longer match the settings entered by hand.
    storage.setRestaurantConfig(std::nullopt);
    co_return;
}

// Takes every value from the configuration and leaves m_state alone, so the form keeps its old
// entries until init() runs again.
QCoro::Task<> Config2Notifier::onConfirmRestaurantConfig(RestaurantConfigModel config) {
    const LocalStorage& storage = localStorageProvider();
    storage.setApiUrl(config.ip);
    ApiConfig::changeApi(config.ip);
    storage.changeStyle(config.style);
    CustomStyle::instance().updateStyle(config.style);
    storage.setEnableOrderOnline(config.orderOnline);
    storage.setRestaurantConfig(config);
    co_return;
}

void Config2Notifier::initForm() {
    initTask();
}

QCoro::Task<> Config2Notifier::initTask() {
    QPointer<Config2Notifier> self(this);
    try {
        co_await init();
    } catch (const std::exception& e) {
        DialogService::current().showMessage(errorText(e));
        co_return;
    }
    if (self)
        emit initialized();
}

// True means only that the address passed the check and saving was started. The outcome follows
// separately, as a message and, on success, closeRequested().
bool Config2Notifier::saveManual(const QString& apiUrl) {
    ApiUrlCheck checked = checkApiUrl(apiUrl);
    if (!checked.error.isEmpty())
        return false;
    saveManualTask(std::move(checked.url));
    return true;
}

QCoro::Task<> Config2Notifier::saveManualTask(QString apiUrl) {
    QPointer<Config2Notifier> self(this);
    std::optional<QString> failure;
    try {
        co_await saveConfigs(std::move(apiUrl));
    } catch (const std::exception& e) {
        failure = errorText(e);
    }
    // reportSaved() stands first so that the waiter learns the result even when the notifier is
    // gone; it is static and needs no live object.
    if (reportSaved(failure) && self)
        emit closeRequested();
}

void Config2Notifier::chooseConfig(RestaurantConfigListModel* list, int row) {
    if (!list)
        return;
    // configAt() returns a copy, or nothing for a row outside the list. The copy keeps the
    // waiter's choice unchanged if a new snapshot rebuilds the list while the dialog is open.
    if (auto config = list->configAt(row))
        confirmConfig(std::move(*config));
}

QCoro::Task<> Config2Notifier::confirmConfig(RestaurantConfigModel config) {
    QPointer<Config2Notifier> self(this);
    const bool confirmed = co_await DialogService::current().confirmAction(
        restaurantConfigSummary(config), confirmTitle);
    // The screen may have closed while the dialog was open, and the member call below needs a live
    // notifier.
    if (!confirmed || !self)
        co_return;
    std::optional<QString> failure;
    try {
        co_await onConfirmRestaurantConfig(std::move(config));
    } catch (const std::exception& e) {
        failure = errorText(e);
    }
    if (reportSaved(failure) && self)
        emit closeRequested();
}

bool Config2Notifier::reportSaved(const std::optional<QString>& failure) {
    if (failure) {
        DialogService::current().showMessage(*failure);
        return false;
    }
    DialogService::current().showDoneSnackBar(savedMessage);
    return true;
}

QString Config2Notifier::styleLabel(int styleId) {
    // Every id other than 2 gets the second label, so a new entry in the styleIds set by init()
    // needs its own case here.
    return styleId == 2 ? QStringLiteral("Kaviro - Lẩu hấp thuỷ nhiệt")
                        : QStringLiteral("Mirelo quán mộc");
}

QString Config2Notifier::apiUrlError(const QString& apiUrl) {
    return checkApiUrl(apiUrl).error;
}

QVariantList Config2Notifier::styleIds() const {
    QVariantList ids;
    for (int id : m_state.styleIds)
        ids << id;
    return ids;
}

QString Config2Notifier::orderOnlineText() const {
    return QStringLiteral("Đang ") +
           (m_state.enableOrderOnline ? QStringLiteral("BẬT") : QStringLiteral("TẮT")) +
           QStringLiteral(" tạo đơn bàn online");
}
