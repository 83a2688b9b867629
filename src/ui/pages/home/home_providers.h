#pragma once

// The shared values of the home screen's table-order dialogs, each created on first use by the
// registry, and the selected order's values (session_providers.h) for QML.

#include "base/models/order_model.h"
#include "base/models/table_model.h"
#include "session/session_providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// The tables of the selected order, and those it may have after an update (its own followed
// by the free ones). Both empty without a selected order.
struct TablesForUpdate {
    std::vector<TableModel> current;
    std::vector<TableModel> offered;

    bool operator==(const TablesForUpdate&) const = default;
    RECORD(TablesForUpdate, FIELD(current, "current"), FIELD(offered, "offered"))
};

// The free tables.
Async<std::vector<TableModel>>& tableAvailableProvider();
Async<TablesForUpdate>& tableAvailableUpdateOrderProvider();

// The same values, and the order session's, for QML.
class HomeProviders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AsyncValue* orders READ orders CONSTANT)
    Q_PROPERTY(AsyncValue* tableAvailable READ tableAvailable CONSTANT)
    Q_PROPERTY(AsyncValue* tableAvailableUpdateOrder READ tableAvailableUpdateOrder CONSTANT)
    Q_PROPERTY(AsyncValue* productsSelectingByOrder READ productsSelectingByOrder CONSTANT)
    Q_PROPERTY(AsyncValue* productCheckout READ productCheckout CONSTANT)
    Q_PROPERTY(AsyncValue* priceProductCheckout READ priceProductCheckout CONSTANT)

public:
    using QObject::QObject;

    AsyncValue* orders() const { return &ordersProvider(); }
    AsyncValue* tableAvailable() const { return &tableAvailableProvider(); }
    AsyncValue* tableAvailableUpdateOrder() const { return &tableAvailableUpdateOrderProvider(); }
    AsyncValue* productsSelectingByOrder() const { return &productsSelectingByOrderProvider(); }
    AsyncValue* productCheckout() const { return &productCheckoutProvider(); }
    AsyncValue* priceProductCheckout() const { return &priceProductCheckoutProvider(); }
    Q_INVOKABLE AsyncValue* orderTimeForProduct(int productId) const {
        return &::orderTimeForProduct(productId);
    }
};
