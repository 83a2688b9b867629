#pragma once

// The footer's cart piece: how many distinct dishes are collected for the selected order and
// what they come to together with what the order has already ordered.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CartInfoViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)

public:
    explicit CartInfoViewModel(QObject* parent = nullptr);

    int badgeCount() const;
    double amount() const;
    QString amountText() const;

    // Whether the cart may open; without a selected order the waiter is told why not.
    Q_INVOKABLE static bool canOpenCart();

signals:
    void changed();
};
