#include "login_info_view_model.h"

#include "configs/app_config.h"
#include "session/app_providers.h"

namespace {

const LoginRepository* loginRecord() {
    const auto& info = userInfoProvider();
    return info.hasData() && info.value() ? &*info.value() : nullptr;
}

} // namespace

LoginInfoViewModel::LoginInfoViewModel(QObject* parent)
    : QObject(parent) {
    connect(&userInfoProvider(), &AsyncValue::changed, this, &LoginInfoViewModel::changed);
}

bool LoginInfoViewModel::loaded() const {
    return loginRecord() != nullptr;
}

QString LoginInfoViewModel::waiterText() const {
    const LoginRepository* record = loginRecord();
    if (!record)
        return {};
    const auto waiter = record->waiter();
    return QStringLiteral("Phục vụ: ") + (waiter ? waiter->name.value_or(QString()) : QString());
}

QString LoginInfoViewModel::restaurantName() const {
    const LoginRepository* record = loginRecord();
    return record && record->restaurant ? record->restaurant->name.value_or(QString()) : QString();
}

QString LoginInfoViewModel::restaurantAddress() const {
    const LoginRepository* record = loginRecord();
    return record && record->restaurant ? record->restaurant->address.value_or(QString())
                                        : QString();
}

QString LoginInfoViewModel::appText() {
    return AppConfig::appName + QStringLiteral(" - ") + AppConfig::version;
}
