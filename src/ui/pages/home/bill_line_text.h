#pragma once

// The texts of one bill line (its price, ordered and cancelled portions) and of one entry of
// a dish's request history.

#include "base/models/product_order_time_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class BillLineText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The server's price text as an amount; an unreadable price shows as 0.
    Q_INVOKABLE static QString unitPriceText(const QString& unitPrice);
    // "SL: 3".
    Q_INVOKABLE static QString quantityText(int quantity);
    // "Huỷ: -2", with its sign.
    Q_INVOKABLE static QString cancelText(int quantityCancel);
    // Whether one more portion of the line may be marked for cancellation.
    Q_INVOKABLE static bool canCancelMore(int quantity, int quantityCancel);

    // "Gọi thêm 2" for portions sent, "Yêu cầu huỷ 2" for portions cancelled.
    static QString historyTitle(int numberOfProduct);
    // "HH:mm:ss | dd-MM-yyyy".
    static QString historyTime(const LocalDateTime& time);
};
