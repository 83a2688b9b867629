#include "cart_info_view_model.h"
#include "configs/string_config.h"

#include "configs/app_config.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"

CartInfoViewModel::CartInfoViewModel(QObject* parent)
    : QObject(parent) {
    // Read again on every change of the session and the collection.
    connect(&keptSendings(), &KeptSendings::changed, this, &CartInfoViewModel::changed);
    connect(&priceProductCheckoutProvider(), &AsyncValue::changed, this,
            &CartInfoViewModel::changed);
    connect(&productCheckoutProvider(), &AsyncValue::refreshingChanged, this,
            &CartInfoViewModel::changed);
}

DishesInFlight CartInfoViewModel::inFlight() const {
    const std::optional<int> orderId = orderSession().selectedOrderId();
    return orderId ? keptSendings().inFlight(*orderId) : DishesInFlight{};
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
    const DishesInFlight waiting = inFlight();
    if (waiting.dishes > 0)
        return QStringLiteral("%1 món đang chờ máy chủ").arg(waiting.dishes);
    return waiting.waiting ? QStringLiteral("Yêu cầu huỷ đang chờ máy chủ") : QString();
}

bool CartInfoViewModel::refreshing() const {
    return productCheckoutProvider().isRefreshing();
}

bool CartInfoViewModel::canOpenCart() {
    if (orderSession().state().orderSelect)
        return true;
    DialogService::current().showMessage(StringConfig::noOrderSelected);
    return false;
}
