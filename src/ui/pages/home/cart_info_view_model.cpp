#include "cart_info_view_model.h"
#include "string_config.h"

#include "app_config.h"
#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"

CartInfoViewModel::CartInfoViewModel(QObject* parent)
    : QObject(parent) {
    // The kept sendings change with the collection (a sending takes it, a refusal gives it
    // back), at the end of every flow, and when a bill read settles one.
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &CartInfoViewModel::update);
    connect(&homeProvider(), &HomeNotifier::stateChanged, this, &CartInfoViewModel::update);
    connect(&homeProvider(), &HomeNotifier::sendingsChanged, this, &CartInfoViewModel::update);
    connect(&priceProductCheckoutProvider(), &AsyncValue::changed, this,
            &CartInfoViewModel::changed);
    connect(&productCheckoutProvider(), &AsyncValue::refreshingChanged, this,
            &CartInfoViewModel::changed);
    update();
}

void CartInfoViewModel::update() {
    const auto& order = homeProvider().state().orderSelect;
    m_inFlight = order ? dishesInFlight(order->id) : DishesInFlight{};
    emit changed();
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

QString CartInfoViewModel::waitingText() const {
    if (m_inFlight.dishes > 0)
        return QStringLiteral("%1 món đang chờ máy chủ").arg(m_inFlight.dishes);
    return m_inFlight.waiting ? QStringLiteral("Yêu cầu huỷ đang chờ máy chủ") : QString();
}

bool CartInfoViewModel::refreshing() const {
    return productCheckoutProvider().isRefreshing();
}

bool CartInfoViewModel::canOpenCart() {
    if (homeProvider().state().orderSelect)
        return true;
    DialogService::current().showMessage(StringConfig::noOrderSelected);
    return false;
}
