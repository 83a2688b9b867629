#pragma once

// The order type in force (at the restaurant or online sale) and the waiter's choice of it.

#include "base/state/async_value.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The stored order type's display name: "Bán Online" or "Tại nhà hàng".
Async<QString>& typeOrderWaiterProvider();

class OrderTypeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The display name; "" until it is read.
    Q_PROPERTY(QString typeOrderName READ typeOrderName NOTIFY typeOrderNameChanged)
    Q_PROPERTY(bool online READ online NOTIFY typeOrderNameChanged)

public:
    explicit OrderTypeViewModel(QObject* parent = nullptr);

    QString typeOrderName() const;
    bool online() const;

    // A button of the order-type dialog, after the dialog has closed. Only a change of type
    // does anything: it is stored, the selected order dropped and the menu reloaded.
    Q_INVOKABLE static void choose(int typeOrder);

signals:
    void typeOrderNameChanged();

private:
    static void store(int typeOrder);
};
