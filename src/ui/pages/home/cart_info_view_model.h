#pragma once

// The footer's cart piece: how many distinct dishes are collected for the selected order and
// what they come to together with what the order has already ordered; apart from them, the
// dishes sent whose answer has not come.

#include "session/kept_sendings.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CartInfoViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    // "2 món đang chờ máy chủ" while a sending or cancellation waits; "" otherwise.
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    // "Hãy Gọi Món" shows while dishes are collected or any wait for the server.
    Q_PROPERTY(bool callToOrder READ callToOrder NOTIFY changed)
    // The ordered amount is being read again; the last one stays shown meanwhile.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    explicit CartInfoViewModel(QObject* parent = nullptr);

    int badgeCount() const;
    double amount() const;
    QString amountText() const;
    QString waitingText() const;
    bool callToOrder() const { return badgeCount() > 0 || inFlight().waiting; }
    bool refreshing() const;

    // Whether the cart may open; without a selected order the waiter is told why not.
    Q_INVOKABLE static bool canOpenCart();

signals:
    void changed();

private:
    // The selected order's.
    DishesInFlight inFlight() const;
};
