/*
 * Supplies the product boxes with cart counts and ordered texts, both keyed by the dish id as a
 * string, and carries out adding and removing. Each change of a provider rebuilds the matching map
 * from scratch. add() and remove() look the product up and start a coroutine that changes the
 * order, shows a message if one comes back and then refreshes the cart provider.
 */
#include "product_box_controller.h"

#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"
#include "menu_id_notifier.h"
#include "registry.h"

#include <QJSEngine>
#include <QPointer>

ProductBoxController::ProductBoxController(QObject* parent)
    : QObject(parent) {
    connect(&productsSelectingByOrderProvider(), &AsyncValue::changed, this,
            &ProductBoxController::readCart);
    connect(&productCheckoutProvider(), &AsyncValue::changed, this,
            &ProductBoxController::readOrdered);
    // The connections report only later changes, so values already present are read once here.
    readCart();
    readOrdered();
}

ProductBoxController* ProductBoxController::create(QQmlEngine*, QJSEngine*) {
    ProductBoxController* controller = &productBoxProvider();
    // Keeps the QML engine from deleting an object that C++ code also reaches through the
    // registry.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

ProductBoxController& productBoxProvider() {
    return Registry::instance().get<ProductBoxController>(
        QStringLiteral("productBoxProvider"), [] { return new ProductBoxController(nullptr); });
}

int ProductBoxController::cartStatus() const {
    return productsSelectingByOrderProvider().status();
}

void ProductBoxController::readCart() {
    QVariantMap counts;
    const auto& cart = productsSelectingByOrderProvider().value();
    if (productsSelectingByOrderProvider().hasData() && cart && *cart) {
        for (const ProductModel& product : (*cart)->products) {
            const QString key = QString::number(product.id);
            // If a dish has several cart lines, the first one sets the count.
            if (!counts.contains(key))
                counts.insert(key, product.numberSelecting);
        }
    }
    m_counts = counts;
    // Emitted even when the counts are the same, because cartStatus() reads the same provider and
    // may have changed.
    emit cartChanged();
}

void ProductBoxController::readOrdered() {
    QVariantMap texts;
    const auto& lines = productCheckoutProvider().value();
    if (productCheckoutProvider().hasData() && lines) {
        for (const ProductCheckoutModel& line : *lines) {
            const QString key = QString::number(line.id);
            if (!texts.contains(key))
                texts.insert(key, QStringLiteral("Đã gọi: %1").arg(line.quantity));
        }
    }
    // Unlike the cart, an unchanged result is not announced.
    if (texts == m_orderedTexts)
        return;
    m_orderedTexts = texts;
    emit orderedChanged();
}

// The product is taken by value, so the coroutine keeps its own copy while it is suspended.
QCoro::Task<> ProductBoxController::addProduct(ProductModel product) {
    const std::optional<QString> message = co_await homeProvider().addProductToOrder(product);
    if (message)
        DialogService::current().showMessage(*message);
    productsSelectingByOrderProvider().refresh();
}

QCoro::Task<> ProductBoxController::removeProduct(ProductModel product) {
    std::optional<QString> message;
    // Taking away the last one deletes the product from the order; any other count goes through
    // the ordinary removal.
    if (count(product.id) == 1)
        message = co_await homeProvider().deleteProductInOrder(product);
    else
        message = co_await homeProvider().removeProductInOrder(product);
    if (message)
        DialogService::current().showMessage(*message);
    // Runs whether or not a message came back.
    productsSelectingByOrderProvider().refresh();
}

void ProductBoxController::add(int productId) {
    // An id the menu does not know is ignored. The task is not awaited, so add() returns before
    // the order has necessarily changed.
    if (const ProductModel* product = menuIdProvider().product(productId))
        addProduct(*product);
}

void ProductBoxController::remove(int productId) {
    if (const ProductModel* product = menuIdProvider().product(productId))
        removeProduct(*product);
}
