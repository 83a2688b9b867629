#include "home_providers.h"
#include "string_config.h"

#include "app_exception.h"
#include "bill_lines_freshness.h"
#include "home_notifier.h"
#include "local_storage.h"
#include "order_client.h"
#include "registry.h"

#include <algorithm>

namespace {

template <class T, class Compute> Async<T>& shared(const QString& key, Compute compute) {
    return Registry::instance().get<Async<T>>(key, [&] { return new Async<T>(compute); });
}

// A value that recomputes whenever HomeState changes.
template <class T, class Value = Async<T>, class Compute>
Async<T>& watchingHome(const QString& key, Compute compute) {
    return Registry::instance().get<Async<T>>(key, [&] {
        auto* value = new Value(compute);
        QObject::connect(&homeProvider(), &HomeNotifier::stateChanged, value,
                         [value] { value->refresh(); });
        return value;
    });
}

std::optional<int> selectedOrderId() {
    const auto& order = homeProvider().state().orderSelect;
    return order ? std::optional(order->id) : std::nullopt;
}

QCoro::Task<std::vector<OrderModel>> computeOrders() {
    const std::optional<int> selectedId = selectedOrderId();
    const OrdersRepository answer = co_await orderClientProvider().getOrders();
    const auto& orders = answer.data.userUsing;
    if (selectedId) {
        const auto found = std::find_if(orders.begin(), orders.end(),
                                        [&](const OrderModel& o) { return o.id == *selectedId; });
        homeProvider().changeOrderSelect(found == orders.end() ? std::nullopt
                                                               : std::optional(*found));
    }
    co_return orders;
}

QCoro::Task<std::vector<TableModel>> computeFreeTables() {
    co_return (co_await orderClientProvider().getOrders()).data.notUse;
}

QCoro::Task<TablesForUpdate> computeTablesForUpdate() {
    const auto order = homeProvider().state().orderSelect;
    if (!order)
        co_return TablesForUpdate{};
    const OrdersRepository answer = co_await orderClientProvider().getOrders();
    TablesForUpdate tables;
    for (const QString& part : order->name.split(QLatin1Char(','))) {
        const auto& using_ = answer.data.using_;
        const auto table = std::find_if(using_.begin(), using_.end(),
                                        [&](const TableModel& t) { return t.name == part; });
        if (table == using_.end())
            throw std::runtime_error(("no table named " + part).toStdString());
        tables.current.push_back(*table);
    }
    tables.offered = tables.current;
    tables.offered.insert(tables.offered.end(), answer.data.notUse.begin(),
                          answer.data.notUse.end());
    co_return tables;
}

QCoro::Task<std::optional<ProductSelectingModel>> computeSelection() {
    const std::optional<int> orderId = selectedOrderId();
    if (!orderId)
        co_return std::nullopt;
    const auto selections = localStorageProvider().getProductsSelecting();
    const auto found =
        std::find_if(selections.begin(), selections.end(),
                     [&](const ProductSelectingModel& s) { return s.orderId == *orderId; });
    co_return found == selections.end() ? std::nullopt : std::optional(*found);
}

bool isMissing(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

// The selected order's bill lines. Read again, the same order keeps its last lines and totals
// on screen while the read runs (refreshing tells it); another order's never stand in.
class BillLines : public Async<std::vector<ProductCheckoutModel>> {
public:
    using Async::Async;

    void refresh() override {
        const std::optional<int> orderId = selectedOrderId();
        if (hasData() && orderId && billLinesFreshness().holdsLinesOf(*orderId))
            refreshQuietly();
        else
            Async::refresh();
    }
};

// A failed reading shows the order's last lines, marked as not current, rather than an empty
// bill; a bill with nothing left on it, or no such order, may mean the order was closed.
QCoro::Task<std::vector<ProductCheckoutModel>> computeBillLines() {
    const auto order = homeProvider().state().orderSelect;
    BillLinesFreshness& freshness = billLinesFreshness();
    if (!order) {
        freshness.forget();
        throw std::runtime_error(StringConfig::noTableOrderSelected.toStdString());
    }
    std::optional<ProductCheckoutRepository> answer;
    std::exception_ptr failure;
    try {
        answer = co_await orderClientProvider().getProductCheckout(*order);
        if (answer->data && answer->data->empty())
            throw std::runtime_error(StringConfig::noData.toStdString());
    } catch (...) {
        failure = std::current_exception();
    }
    // Another order was selected meanwhile: this reading is dropped, and says nothing.
    const bool stillSelected = selectedOrderId() == order->id;
    if (failure) {
        if (stillSelected) {
            if (isMissing(failure))
                freshness.markPossiblyClosed(order->id);
            if (auto kept = freshness.readFailed(order->id))
                co_return std::move(*kept);
        }
        std::rethrow_exception(failure);
    }
    std::vector<ProductCheckoutModel> lines;
    if (answer->data)
        lines = answer->data->front().orderItem;
    if (stillSelected) {
        freshness.readSucceeded(order->id, lines);
        if (!answer->data)
            freshness.markPossiblyClosed(order->id);
        homeProvider().billRead(*order, lines);
    }
    co_return lines;
}

} // namespace

QCoro::Task<bool> whenSettled(AsyncValue& value) {
    QPointer<AsyncValue> self(&value);
    while (self && self->isLoading())
        co_await qCoro(self.data(), &AsyncValue::changed);
    co_return self && self->hasData();
}

Async<std::vector<OrderModel>>& ordersProvider() {
    return shared<std::vector<OrderModel>>(QStringLiteral("ordersProvider"), &computeOrders);
}

Async<std::vector<TableModel>>& tableAvailableProvider() {
    return shared<std::vector<TableModel>>(QStringLiteral("tableAvailableProvider"),
                                           &computeFreeTables);
}

Async<TablesForUpdate>& tableAvailableUpdateOrderProvider() {
    return shared<TablesForUpdate>(QStringLiteral("tableAvailableUpdateOrderProvider"),
                                   &computeTablesForUpdate);
}

Async<std::optional<ProductSelectingModel>>& productsSelectingByOrderProvider() {
    return watchingHome<std::optional<ProductSelectingModel>>(
        QStringLiteral("productsSelectingByOrderProvider"), &computeSelection);
}

Async<std::vector<ProductOrderTimeModel>>& orderTimeForProduct(int productId) {
    return watchingHome<std::vector<ProductOrderTimeModel>>(
        QStringLiteral("orderTimeForProduct:%1").arg(productId),
        [productId]() -> QCoro::Task<std::vector<ProductOrderTimeModel>> {
            co_return localStorageProvider().getOrderTimeForProduct(selectedOrderId().value_or(0),
                                                                    productId);
        });
}

Async<std::vector<ProductCheckoutModel>>& productCheckoutProvider() {
    return watchingHome<std::vector<ProductCheckoutModel>, BillLines>(
        QStringLiteral("productCheckoutProvider"), &computeBillLines);
}

Async<double>& priceProductCheckoutProvider() {
    return Registry::instance().get<Async<double>>(
        QStringLiteral("priceProductCheckoutProvider"), [] {
            auto* lines = &productCheckoutProvider();
            auto* price = new Async<double>([lines]() -> QCoro::Task<double> {
                double total = 0.0;
                if (lines->hasData())
                    for (const ProductCheckoutModel& line : *lines->value())
                        total += line.totalOrdered;
                co_return total;
            });
            // Its last total stays shown while it is summed again.
            QObject::connect(lines, &AsyncValue::changed, price,
                             [price] { price->refreshQuietly(); });
            return price;
        });
}
