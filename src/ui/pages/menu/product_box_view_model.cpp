/*
 * Keeps two dish-keyed maps for the menu's dish boxes, portions in the cart and quantities already
 * ordered, and carries out the quantity buttons. Both maps are derived: they are rebuilt from the
 * session providers whenever those report a change. A button changes the order session, then
 * refreshes the cart provider, and the new counts come back through its changed signal and
 * readCart(), so no action writes m_counts itself.
 */
#include "product_box_view_model.h"

#include "base/state/registry.h"
#include "menu_id_notifier.h"
#include "session/dialog_service.h"
#include "session/order_session.h"
#include "session/session_providers.h"

#include <QJSEngine>
#include <QPointer>

ProductBoxViewModel::ProductBoxViewModel(QObject* parent)
    : QObject(parent) {
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &ProductBoxViewModel::readCart);
    connect(&productCheckoutProvider(), &AsyncValue::changed, this,
            &ProductBoxViewModel::readOrdered);
    // The connections report later changes only, so whatever the providers already hold is read
    // once here.
    readCart();
    readOrdered();
}

ProductBoxViewModel* ProductBoxViewModel::create(QQmlEngine*, QJSEngine*) {
    ProductBoxViewModel* controller = &productBoxProvider();
    // QML would otherwise take ownership of a singleton returned by create() and delete it with
    // the engine, while the registry still hands it out.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

ProductBoxViewModel& productBoxProvider() {
    return Registry::instance().get<ProductBoxViewModel>(
        QStringLiteral("productBoxProvider"), [] { return new ProductBoxViewModel(nullptr); });
}

int ProductBoxViewModel::cartStatus() const {
    return productsSelectingByOrderProvider().status();
}

void ProductBoxViewModel::readCart() {
    QVariantMap counts;
    const auto& cart = productsSelectingByOrderProvider().value();
    if (productsSelectingByOrderProvider().hasData() && cart && *cart) {
        for (const ProductModel& product : (*cart)->products) {
            const QString key = QString::number(product.id);
            // The first entry wins for a repeated id: 7 with 2 portions, then 7 with 3, gives
            // counts["7"] = 2.
            if (!counts.contains(key))
                counts.insert(key, product.numberSelecting);
        }
    }
    m_counts = counts;
    // Emitted even when the counts are equal, because cartStatus shares this signal and may have
    // changed alone.
    emit cartChanged();
}

void ProductBoxViewModel::readOrdered() {
    QVariantMap texts;
    const auto& lines = productCheckoutProvider().value();
    if (productCheckoutProvider().hasData() && lines) {
        for (const ProductCheckoutModel& line : *lines) {
            const QString key = QString::number(line.id);
            if (!texts.contains(key))
                texts.insert(key, QStringLiteral("Đã gọi: %1").arg(line.quantity));
        }
    }
    if (texts == m_orderedTexts)
        return;
    m_orderedTexts = texts;
    emit orderedChanged();
}

void ProductBoxViewModel::addProduct(const ProductModel& product) {
    const std::optional<QString> message = orderSession().addProductToOrder(product);
    if (message)
        DialogService::current().showMessage(*message);
    productsSelectingByOrderProvider().refresh();
}

void ProductBoxViewModel::removeProduct(const ProductModel& product) {
    std::optional<QString> message;
    // The count is the one from the last cart read. At 1 the dish itself is deleted; other values
    // take the ordinary decrement.
    if (count(product.id) == 1)
        message = orderSession().deleteProductInOrder(product);
    else
        message = orderSession().removeProductInOrder(product);
    if (message)
        DialogService::current().showMessage(*message);
    // Runs whether or not a message was shown, so the boxes are reread after a refused change too.
    productsSelectingByOrderProvider().refresh();
}

void ProductBoxViewModel::add(int productId) {
    // An id the menu does not know does nothing.
    if (const ProductModel* product = menuIdProvider().product(productId))
        addProduct(*product);
}

void ProductBoxViewModel::remove(int productId) {
    if (const ProductModel* product = menuIdProvider().product(productId))
        removeProduct(*product);
}
