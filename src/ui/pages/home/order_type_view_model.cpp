#include "order_type_view_model.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/storages/local_storage.h"
#include "home_notifier.h"
#include "session/dialog_service.h"
#include "ui/pages/menu/menu_id_notifier.h"

Async<QString>& typeOrderWaiterProvider() {
    return Registry::instance().get<Async<QString>>(QStringLiteral("typeOrderWaiterProvider"), [] {
        return new Async<QString>([]() -> QCoro::Task<QString> {
            co_return localStorageProvider().getTypeOrderWaiter() == AppConfig::typeOrderOnline
                ? AppConfig::typeOrderOnlineName
                : AppConfig::typeOrderRestaurantName;
        });
    });
}

OrderTypeViewModel::OrderTypeViewModel(QObject* parent)
    : QObject(parent) {
    connect(&typeOrderWaiterProvider(), &AsyncValue::changed, this,
            &OrderTypeViewModel::typeOrderNameChanged);
}

QString OrderTypeViewModel::typeOrderName() const {
    const auto& value = typeOrderWaiterProvider().value();
    return typeOrderWaiterProvider().hasData() && value ? *value : QString();
}

bool OrderTypeViewModel::online() const {
    return typeOrderName() == AppConfig::typeOrderOnlineName;
}

void OrderTypeViewModel::choose(int typeOrder) {
    try {
        store(typeOrder);
    } catch (const std::exception&) {
        DialogService::current().showMessage(StringConfig::somethingWentWrong);
    }
}

void OrderTypeViewModel::store(int typeOrder) {
    const LocalStorage& storage = localStorageProvider();
    const int current = storage.getTypeOrderWaiter();
    if (typeOrder == current)
        return;
    // Each button acts only from the other type.
    if (typeOrder == AppConfig::typeOrderRestaurant && current != AppConfig::typeOrderOnline)
        return;
    if (typeOrder == AppConfig::typeOrderOnline && current != AppConfig::typeOrderRestaurant)
        return;
    storage.setTypeOrderWaiter(typeOrder);
    typeOrderWaiterProvider().refresh();
    refreshHomeProvider();
    menuIdProvider().reload();
}
