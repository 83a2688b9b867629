/*
 * Computes the order values that screens share, from server answers and the device's store. A
 * state change of the order session recomputes the selected order's values, and the bill total
 * follows the bill lines instead. Data also flows back: reading the open orders updates the
 * session's selected order, and reading the bill hands its lines to the session.
 */
#include "session_providers.h"
#include "configs/string_config.h"

#include "base/state/registry.h"
#include "bill_lines_freshness.h"
#include "core/network/app_exception.h"
#include "core/network/order_client.h"
#include "core/storages/local_storage.h"
#include "order_session.h"

#include <QPointer>
#include <algorithm>

namespace {

// A value that recomputes whenever the order session's state changes.
template <class T, class Value = Async<T>, class Compute>
Async<T>& watchingSession(const QString& key, Compute compute) {
    return Registry::instance().get<Async<T>>(key, [&] {
        auto* value = new Value(compute);
        // Connected inside the factory, so once per key however often the accessor is called. The
        // value is the connection's context, which ends the connection when the value is
        // destroyed.
        QObject::connect(&orderSession(), &OrderSession::stateChanged, value,
                         [value] { value->refresh(); });
        return value;
    });
}

QCoro::Task<std::vector<OrderModel>> computeOrders() {
    const std::optional<int> selectedId = orderSession().selectedOrderId();
    const OrdersRepository answer = co_await orderClientProvider().getOrders();
    const auto& orders = answer.data.userUsing;
    if (selectedId) {
        // The selected order is replaced by its copy from this answer, so later requests are built
        // from current data; an id missing from the list clears the selection.
        const auto found = std::find_if(orders.begin(), orders.end(),
                                        [&](const OrderModel& o) { return o.id == *selectedId; });
        orderSession().changeOrderSelect(found == orders.end() ? std::nullopt
                                                               : std::optional(*found));
    }
    co_return orders;
}

QCoro::Task<std::optional<ProductSelectingModel>> computeSelection() {
    const std::optional<int> orderId = orderSession().selectedOrderId();
    if (!orderId)
        co_return std::nullopt;
    const auto selections = localStorageProvider().getProductsSelecting();
    const auto found =
        std::find_if(selections.begin(), selections.end(),
                     [&](const ProductSelectingModel& s) { return s.orderId == *orderId; });
    co_return found == selections.end() ? std::nullopt : std::optional(*found);
}

// Tells a 404 answer from other failures; the exception has to be rethrown to see its type.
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
        const std::optional<int> orderId = orderSession().selectedOrderId();
        // Both conditions are needed: the data on screen may belong to the order selected before.
        // With lines held for order 5 and order 7 now selected, the full refresh runs.
        if (hasData() && orderId && billLinesFreshness().holdsLinesOf(*orderId))
            refreshQuietly();
        else
            Async::refresh();
    }
};

// A failed reading shows the order's last lines, marked as not current, rather than an empty
// bill; a bill with nothing left on it, or no such order, may mean the order was closed.
QCoro::Task<std::vector<ProductCheckoutModel>> computeBillLines() {
    // A copy, because the session can replace its state while the reading waits; the id is
    // compared with the selection afterwards.
    const auto order = orderSession().state().orderSelect;
    BillLinesFreshness& freshness = billLinesFreshness();
    if (!order) {
        freshness.forget();
        throw std::runtime_error(StringConfig::noTableOrderSelected.toStdString());
    }
    std::optional<ProductCheckoutRepository> answer;
    std::exception_ptr failure;
    try {
        answer = co_await orderClientProvider().getProductCheckout(*order);
        // An empty list counts as a failed reading, which also keeps front() below from meeting
        // one. Absent data is different: it passes as a successful reading with no lines.
        if (answer->data && answer->data->empty())
            throw std::runtime_error(StringConfig::noData.toStdString());
    } catch (...) {
        failure = std::current_exception();
    }
    // Another order was selected meanwhile: this reading is dropped, and says nothing.
    const bool stillSelected = orderSession().selectedOrderId() == order->id;
    if (failure) {
        if (stillSelected) {
            // Marked before the kept lines are returned, as that return leaves the function.
            if (isMissing(failure))
                freshness.markPossiblyClosed(order->id);
            // With no lines kept for this order, the failure itself is rethrown and becomes the
            // value's outcome.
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
        // Reached only with lines the server has just sent. Kept lines return earlier, so an old
        // bill cannot settle a waiting cancellation.
        orderSession().billRead(*order, lines);
    }
    co_return lines;
}

} // namespace

QCoro::Task<bool> whenSettled(AsyncValue& value) {
    QPointer<AsyncValue> self(&value);
    // A loop, because a change may be signalled while the value is still loading. The guarded
    // pointer is checked again after each wait, as the value may be gone by then.
    while (self && self->isLoading())
        co_await qCoro(self.data(), &AsyncValue::changed);
    co_return self && self->hasData();
}

Async<std::vector<OrderModel>>& ordersProvider() {
    // Does not watch the session: computeOrders changes the session's selected order itself, and
    // watching would let a reading set off the next one.
    return Registry::instance().get<Async<std::vector<OrderModel>>>(
        QStringLiteral("ordersProvider"),
        [] { return new Async<std::vector<OrderModel>>(&computeOrders); });
}

Async<std::optional<ProductSelectingModel>>& productsSelectingByOrderProvider() {
    return watchingSession<std::optional<ProductSelectingModel>>(
        QStringLiteral("productsSelectingByOrderProvider"), &computeSelection);
}

Async<std::vector<ProductOrderTimeModel>>& orderTimeForProduct(int productId) {
    // The dish is part of the key, so dish 12 has its own value under "orderTimeForProduct:12".
    // The order is not: it is looked up at each computation, with id 0 when none is selected.
    return watchingSession<std::vector<ProductOrderTimeModel>>(
        QStringLiteral("orderTimeForProduct:%1").arg(productId),
        [productId]() -> QCoro::Task<std::vector<ProductOrderTimeModel>> {
            co_return localStorageProvider().getOrderTimeForProduct(
                orderSession().selectedOrderId().value_or(0), productId);
        });
}

Async<std::vector<ProductCheckoutModel>>& productCheckoutProvider() {
    // BillLines is named as the value type so that a session change runs its own refresh, which
    // can keep the last lines shown.
    return watchingSession<std::vector<ProductCheckoutModel>, BillLines>(
        QStringLiteral("productCheckoutProvider"), &computeBillLines);
}

Async<double>& priceProductCheckoutProvider() {
    return Registry::instance().get<Async<double>>(
        QStringLiteral("priceProductCheckoutProvider"), [] {
            auto* lines = &productCheckoutProvider();
            // Sums what the lines hold at this moment without waiting for them: totals of 50000
            // and 30000 give 80000, and no data gives 0.0. The connection below sums again when
            // the lines change.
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
