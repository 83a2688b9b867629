#pragma once

// What every dish box reads about the selected order (how many portions are being collected,
// how many the bill already counts) and the quantity buttons' actions. QML singleton.

#include "base/state/async_value.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
struct ProductModel;

class ProductBoxViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The cart read: Loading, Error or Data (AsyncValue.Status).
    Q_PROPERTY(int cartStatus READ cartStatus NOTIFY cartChanged)
    // Dish id (as text) to the portions collected for the selected order; absent means 0.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY cartChanged)
    // Dish id (as text) to "Đã gọi: <quantity>" for the dishes on the selected order's bill.
    Q_PROPERTY(QVariantMap orderedTexts READ orderedTexts NOTIFY orderedChanged)

public:
    // Not default-constructible, so QML takes the app-wide instance from create().
    explicit ProductBoxViewModel(QObject* parent);
    static ProductBoxViewModel* create(QQmlEngine*, QJSEngine*);

    int cartStatus() const;
    QVariantMap counts() const { return m_counts; }
    QVariantMap orderedTexts() const { return m_orderedTexts; }
    int count(int productId) const { return m_counts.value(QString::number(productId)).toInt(); }

    // One more portion of the dish in the selected order's cart.
    void addProduct(const ProductModel& product);
    // One fewer; the last portion takes the dish out of the cart.
    void removeProduct(const ProductModel& product);

    // For QML, by the dish id of the loaded menu.
    Q_INVOKABLE void add(int productId);
    Q_INVOKABLE void remove(int productId);

signals:
    void cartChanged();
    void orderedChanged();

private:
    void readCart();
    void readOrdered();

    QVariantMap m_counts;
    QVariantMap m_orderedTexts;
};

// The app-wide instance, created on first use.
ProductBoxViewModel& productBoxProvider();
