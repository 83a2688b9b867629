#include "cart_info_view_model.h"
#include "string_config.h"

#include "app_config.h"
#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"

CartInfoViewModel::CartInfoViewModel(QObject* parent)
    : QObject(parent) {
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &CartInfoViewModel::changed);
    connect(&priceProductCheckoutProvider(), &AsyncValue::changed, this,
            &CartInfoViewModel::changed);
}

int CartInfoViewModel::badgeCount() const {
    const auto& selection = productsSelectingByOrderProvider();
    if (!selection.hasData() || !selection.value() || !*selection.value())
        return 0;
    return static_cast<int>((*selection.value())->products.size());
}

double CartInfoViewModel::amount() const {
    double total = 0.0;
    const auto& selection = productsSelectingByOrderProvider();
    if (selection.hasData() && selection.value() && *selection.value()) {
        for (const ProductModel& product : (*selection.value())->products)
            total += product.unitPriceValue() * product.numberSelecting;
    }
    const auto& ordered = priceProductCheckoutProvider();
    if (ordered.hasData() && ordered.value())
        total += *ordered.value();
    return total;
}

QString CartInfoViewModel::amountText() const {
    return AppConfig::currencyFormat(amount());
}

bool CartInfoViewModel::canOpenCart() {
    if (homeProvider().state().orderSelect)
        return true;
    DialogService::current().showMessage(StringConfig::noOrderSelected);
    return false;
}
