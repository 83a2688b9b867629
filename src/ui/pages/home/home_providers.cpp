/*
 * Works out the table lists behind the table-order dialogs and hands each out as an Async value
 * held in the registry under its own string key. Both computations ask the server for its orders
 * answer; the one for updates also matches the selected order's name against the tables in use.
 */
#include "home_providers.h"

#include "base/state/registry.h"
#include "core/network/order_client.h"
#include "session/order_session.h"

#include <algorithm>

namespace {

template <class T, class Compute> Async<T>& shared(const QString& key, Compute compute) {
    return Registry::instance().get<Async<T>>(key, [&] { return new Async<T>(compute); });
}

QCoro::Task<std::vector<TableModel>> computeFreeTables() {
    co_return (co_await orderClientProvider().getOrders()).data.notUse;
}

QCoro::Task<TablesForUpdate> computeTablesForUpdate() {
    // Copied before the wait, so a change of selection while the request runs cannot alter the
    // order being matched.
    const auto order = orderSession().state().orderSelect;
    if (!order)
        co_return TablesForUpdate{};
    const OrdersRepository answer = co_await orderClientProvider().getOrders();
    TablesForUpdate tables;
    // The order's name is its table names joined by commas: "A1,A2" looks up "A1" and "A2". The
    // match is exact, so a space after a comma would count as part of the name.
    for (const QString& part : order->name.split(QLatin1Char(','))) {
        const auto& using_ = answer.data.using_;
        const auto table = std::find_if(using_.begin(), using_.end(),
                                        [&](const TableModel& t) { return t.name == part; });
        // One unmatched name fails the whole result instead of yielding a shorter table list.
        if (table == using_.end())
            throw std::runtime_error(("no table named " + part).toStdString());
        tables.current.push_back(*table);
    }
    tables.offered = tables.current;
    tables.offered.insert(tables.offered.end(), answer.data.notUse.begin(),
                          answer.data.notUse.end());
    co_return tables;
}

} // namespace

Async<std::vector<TableModel>>& tableAvailableProvider() {
    return shared<std::vector<TableModel>>(QStringLiteral("tableAvailableProvider"),
                                           &computeFreeTables);
}

Async<TablesForUpdate>& tableAvailableUpdateOrderProvider() {
    return shared<TablesForUpdate>(QStringLiteral("tableAvailableUpdateOrderProvider"),
                                   &computeTablesForUpdate);
}
