// The app as the kill benchmark (bench/kill_waiter.sh) runs it: built from the app's core, on
// a device store file that outlives it, a waiter collects dishes for one order and presses
// "Gọi món" in a loop until the process is killed. Every collect is written to the journal
// first (see waiter_journal.h). With --drain it only presses "Gọi món" until nothing is left
// collected, then ends.
//
// Usage: waiter_loop API_BASE STORE_FILE JOURNAL_FILE [--drain]
// The client time-out is the app's own setting, ZADIRAV_CLIENT_TIMEOUT_MS.

#include "core/network/client_timeout_setting.h"
#include "core/network/order_client.h"
#include "core/network/rest_client.h"
#include "core/storages/local_storage.h"
#include "ui/pages/home/home_notifier.h"
#include "waiter.h"
#include "waiter_journal.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

namespace {

constexpr int kPressesAfterFailure = 5;
constexpr int kDrainPresses = 20;

std::optional<OrderModel> openOrder(WaiterJournal& journal) {
    if (journal.orderId())
        return findOrder(*journal.orderId());
    const auto tables =
        readUntilAnswered<OrdersRepository>([] { return OrderClient().getOrders(); });
    if (!tables || tables->data.notUse.empty())
        return std::nullopt;
    const int table = tables->data.notUse.front().id;
    const auto created = readUntilAnswered<CreateOrderRepository>(
        [table] { return OrderClient().createAndUpdateOrder({table}, OrderModel::placeholder()); });
    if (!created || !created->orderId)
        return std::nullopt;
    journal.recordOrder(*created->orderId);
    return findOrder(*created->orderId);
}

// "Gọi món" again after a failure, for what is still collected.
void pressUntilSent(WaiterDialogs& dialogs, WaiterJournal& journal, const OrderModel& order,
                    int presses) {
    for (int press = 0; press < presses && !collectedOn(order.id).empty(); ++press) {
        journal.recordPress();
        if (!pressSend(dialogs, order,
                       QStringLiteral("máy %1 lần %2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(journal.presses())))
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nameBenchApplication();
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: waiter_loop API_BASE STORE_FILE JOURNAL_FILE [--drain]\n");
        return 2;
    }
    const bool drain = args.contains(QStringLiteral("--drain"));
    LocalStorage::setDatabasePath(args[2]);
    restClient().setTimeout(startupClientTimeout());
    WaiterJournal journal(args[3]);
    journal.settle([&journal](int dishId) {
        return journal.orderId() ? collectedOn(*journal.orderId())[dishId] : 0;
    });

    WaiterDialogs dialogs;
    if (!signIn(args[1]))
        return 1;
    const std::optional<OrderModel> order = openOrder(journal);
    const std::vector<ProductModel> dishes = benchDishes();
    if (!order || dishes.empty())
        return 1;
    homeProvider().changeOrderSelect(*order);

    if (drain) {
        pressUntilSent(dialogs, journal, *order, kDrainPresses);
        return collectedOn(order->id).empty() ? 0 : 3;
    }
    std::mt19937 random(std::random_device{}());
    for (;;) {
        for (unsigned portions = 1 + random() % 3; portions > 0; --portions) {
            const ProductModel& dish = dishes[random() % dishes.size()];
            journal.recordCollect(dish.id, collectedOn(order->id)[dish.id]);
            journal.recordOutcome(!await(homeProvider().addProductToOrder(dish)));
        }
        pressUntilSent(dialogs, journal, *order, kPressesAfterFailure);
    }
}
