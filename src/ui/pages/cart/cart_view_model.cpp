/*
 * Turns the shared selection, bill lines and price into what the cart sheet shows. A change in the
 * selection or the bill lines runs reload(), which copies both into the row models. The line
 * actions go through changeLine() to the order session and then refresh the selection, so the
 * copied rows are not edited here.
 */
#include "cart_view_model.h"

#include "cart_flows.h"
#include "configs/app_config.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"

#include <QPointer>

CartViewModel::CartViewModel(QObject* parent)
    : QObject(parent) {
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &CartViewModel::reload);
    connect(&productCheckoutProvider(), &AsyncValue::changed, this, &CartViewModel::reload);
    // The price and the session state are read afresh by their getters, so announcing the change
    // is enough; no copy needs updating.
    connect(&priceProductCheckoutProvider(), &AsyncValue::changed, this, &CartViewModel::changed);
    connect(&orderSession(), &OrderSession::stateChanged, this, &CartViewModel::changed);
    // Data that arrived before the connections were made sends no signal, so the first fill is
    // done by hand.
    reload();
}

void CartViewModel::reload() {
    const auto& selection = productsSelectingByOrderProvider();
    // With no data yet, or an empty selection inside it, the list is cleared rather than left
    // showing the previous dishes.
    m_collected.setProducts(selection.hasData() && selection.value() && *selection.value()
                                ? (*selection.value())->products
                                : std::vector<ProductModel>{});
    const auto& lines = productCheckoutProvider();
    m_ordered.setLines(lines.hasData() && lines.value() ? *lines.value()
                                                        : std::vector<ProductCheckoutModel>{});
    // Counts lines, not portions: one line for three portions adds 1.
    m_orderedCount = lines.hasData() && lines.value() ? static_cast<int>(lines.value()->size()) : 0;
    emit changed();
}

void CartViewModel::setTabIndex(int index) {
    if (index == m_tabIndex)
        return;
    m_tabIndex = index;
    emit changed();
}

bool CartViewModel::hasOrderSelect() const {
    return orderSession().state().orderSelect.has_value();
}

QString CartViewModel::collectedTabTitle() const {
    return QStringLiteral("Món đang chọn (%1)").arg(m_collected.products().size());
}

QString CartViewModel::orderedTabTitle() const {
    return QStringLiteral("Món đã gọi (%1)").arg(m_orderedCount);
}

double CartViewModel::collectedTotal() const {
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes no argument.
    return ::collectedTotal(m_collected.products());
}

double CartViewModel::orderedTotal() const {
    const auto& price = priceProductCheckoutProvider();
    // Until a price is there the ordered part counts as 0, so the payment total equals the
    // collected total.
    return price.hasData() && price.value() ? *price.value() : 0.0;
}

QString CartViewModel::collectedTotalText() const {
    return AppConfig::currencyFormat(collectedTotal());
}

QString CartViewModel::orderedTotalText() const {
    return AppConfig::currencyFormat(orderedTotal());
}

QString CartViewModel::paymentTotalText() const {
    return AppConfig::currencyFormat(collectedTotal() + orderedTotal());
}

QCoro::QmlTask CartViewModel::changeLine(LineChange change, int row) {
    // The coroutine captures nothing and takes its values as parameters, which live in its frame
    // after the lambda object is gone. The row is resolved to a dish before the body starts; a row
    // that no longer exists ends it without a message.
    return [](std::optional<ProductModel> product, LineChange change) -> QCoro::Task<> {
        if (!product)
            co_return;
        OrderSession& session = orderSession();
        std::optional<QString> failure;
        switch (change) {
        case LineChange::add:
            failure = session.addProductToOrder(*product);
            break;
        case LineChange::remove:
            failure = session.removeProductInOrder(*product);
            break;
        case LineChange::remove_all:
            failure = session.deleteProductInOrder(*product);
            break;
        }
        if (failure)
            DialogService::current().showMessage(*failure);
        // Runs after a failure too, so the sheet goes back to what the session holds.
        productsSelectingByOrderProvider().refresh();
    }(m_collected.productAt(row), change);
}

QCoro::QmlTask CartViewModel::addProduct(int row) {
    return changeLine(LineChange::add, row);
}

QCoro::QmlTask CartViewModel::removeProduct(int row) {
    return changeLine(LineChange::remove, row);
}

QCoro::QmlTask CartViewModel::deleteProduct(int row) {
    return changeLine(LineChange::remove_all, row);
}

QCoro::QmlTask CartViewModel::sendOrder() {
    return cart_flows::sendToKitchen(QPointer<QObject>(this));
}
