// Sendings to the kitchen and dish cancellations through the app's own flows (HomeNotifier::
// processOrder and cancelDishInOrder) against the demo server in fault mode: answers dropped,
// late or cut after the server applied them, printers that refuse or cut tickets. A waiter
// collects dishes and presses "Gọi món"; after a failure clears the cart, deletes a line or
// leaves it, collects a dish again and presses again; presses "Thử in lại" a few times while a
// ticket fails, then "Để sau"; cancels one portion of a bill line and, when the bill shows it
// still there after a failure, cancels it again. At the end the printers work again and the
// waiter prints every ticket left for later from its order; the server's database and the
// printers' tickets are compared with what the waiter did.
//
// Usage: bench_fault_sending [actions] [seed] [fault rate] [client time-out ms] [delay ms]
// (defaults 200, 1, 0.2, 600, 900; the late answers' delay must exceed the time-out).
// SERVER_OPTIONS in the environment go to the server too ("--without-keys").

#include "configs/api_config.h"
#include "core/network/order_client.h"
#include "core/network/rest_client.h"
#include "core/storages/local_storage.h"
#include "demo_run.h"
#include "fault_figures.h"
#include "ui/pages/home/home_notifier.h"
#include "waiter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

constexpr int kPressesAfterFailure = 5;

struct Settings {
    int actions = 200;
    unsigned seed = 1;
    double rate = 0.2;
    int timeoutMs = 600;
    int delayMs = 900;
};

Settings readSettings(int argc, char** argv) {
    Settings s;
    if (argc > 1)
        s.actions = std::max(1, atoi(argv[1]));
    if (argc > 2)
        s.seed = unsigned(atol(argv[2]));
    if (argc > 3)
        s.rate = atof(argv[3]);
    if (argc > 4)
        s.timeoutMs = std::max(1, atoi(argv[4]));
    if (argc > 5)
        s.delayMs = std::max(1, atoi(argv[5]));
    return s;
}

QStringList faultArguments(const Settings& s, unsigned seedOffset) {
    return {"--fault-seed",     QString::number(s.seed + seedOffset),
            "--fault-rate",     QString::number(s.rate),
            "--fault-delay-ms", QString::number(s.delayMs)};
}

// What the waiter did, and what the flows told the waiter.
struct Tally {
    DishCounts collected;
    DishCounts cancelled;
    QStringList appliedCancellations;
    int sendPresses = 0;
    int cancelPresses = 0;
    int cancelledTwice = 0;
    int cacheCleared = 0;
    int linesDeleted = 0;
    int printAgainPresses = 0;
    std::map<QString, int> messages;
};

// What a waiter does to the cart between two presses after a failure: empties it, deletes a
// line, or leaves it; then collects one portion of a dish again.
void editBetweenPresses(const OrderModel& order, const std::vector<ProductModel>& dishes,
                        std::mt19937& random, Tally& tally) {
    std::vector<ProductModel> lines;
    for (const ProductSelectingModel& selection : localStorageProvider().getProductsSelecting())
        if (selection.orderId == order.id)
            lines = selection.products;
    switch (random() % 3) {
    case 0:
        for (const ProductModel& line : lines)
            tally.collected[line.id] -= line.numberSelecting;
        localStorageProvider().clearCache();
        ++tally.cacheCleared;
        break;
    case 1:
        if (!lines.empty()) {
            const ProductModel& line = lines[random() % lines.size()];
            if (!await(homeProvider().deleteProductInOrder(line))) {
                tally.collected[line.id] -= line.numberSelecting;
                ++tally.linesDeleted;
            }
        }
        break;
    default:
        break;
    }
    const ProductModel& dish = dishes[random() % dishes.size()];
    if (!await(homeProvider().addProductToOrder(dish)))
        ++tally.collected[dish.id];
}

void send(WaiterDialogs& dialogs, const OrderModel& order, const QString& note,
          const std::vector<ProductModel>& dishes, std::mt19937* random, Tally& tally) {
    for (int press = 0; press < kPressesAfterFailure; ++press) {
        if (collectedOn(order.id).empty())
            return;
        ++tally.sendPresses;
        const auto message = pressSend(dialogs, order, note);
        if (!message)
            return;
        ++tally.messages[*message];
        if (random)
            editBetweenPresses(order, dishes, *random, tally);
    }
}

// "In lại phiếu" on every ticket the order still has to print; the number left unprinted.
int printLeftTickets(int orderId, Tally& tally) {
    for (const PendingSending& ticket : localStorageProvider().getUnprintedTickets(orderId)) {
        ++tally.printAgainPresses;
        if (const auto message = await(homeProvider().printTicketAgain(ticket.key)))
            ++tally.messages[*message];
    }
    return int(localStorageProvider().getUnprintedTickets(orderId).size());
}

int quantityOf(const std::vector<ProductCheckoutModel>& bill, int dishId) {
    for (const ProductCheckoutModel& line : bill)
        if (line.id == dishId)
            return line.quantity;
    return 0;
}

void cancelOne(WaiterDialogs& dialogs, const OrderModel& order, ProductCheckoutModel line,
               const QString& reason, Tally& tally) {
    for (int press = 0; press < kPressesAfterFailure; ++press) {
        ++tally.cancelPresses;
        line.quantityCancel = -1;
        dialogs.newFlow();
        const auto message =
            await(homeProvider().cancelDishInOrder(reason, order, std::vector{line}));
        if (message)
            ++tally.messages[*message];
        const auto after = billOf(order);
        if (!after)
            return;
        const int applied = line.quantity - quantityOf(*after, line.id);
        if (applied > 0) {
            tally.cancelled[line.id] += applied;
            tally.cancelledTwice += applied > 1 ? 1 : 0;
            tally.appliedCancellations << reason;
            return;
        }
        if (!message)
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nameBenchApplication();
    const Settings settings = readSettings(argc, argv);
    QElapsedTimer clock;
    clock.start();

    QTemporaryDir dir;
    LocalStorage::setDatabasePath(dir.filePath(QStringLiteral("storage.sqlite")));
    const QString demo = QStringLiteral(DEMO_SERVER_PATH);
    DemoRun kitchen(demo), bar(demo), server(demo);
    if (!kitchen.start(QStringList{"--printer", "0", "--out", dir.filePath("kitchen.txt")} +
                       faultArguments(settings, 1)) ||
        !bar.start(QStringList{"--printer", "0", "--out", dir.filePath("bar.txt")} +
                   faultArguments(settings, 2))) {
        std::fprintf(stderr, "the printer simulators did not start\n");
        return 1;
    }
    const QStringList common{"--port",
                             "0",
                             "--data",
                             dir.filePath("server"),
                             "--kitchen-printer",
                             QString::number(kitchen.port()),
                             "--bar-printer",
                             QString::number(bar.port())};
    const QStringList arguments =
        QStringList{common} +
        qEnvironmentVariable("SERVER_OPTIONS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto api = [&] { return QStringLiteral("http://127.0.0.1:%1/api").arg(server.port()); };

    // The order and the menu are set up before the faults begin.
    if (!server.start(arguments) || !signIn(api())) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const auto tables =
        readUntilAnswered<OrdersRepository>([] { return OrderClient().getOrders(); });
    const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
        {tables->data.notUse.front().id}, OrderModel::placeholder()));
    const std::optional<OrderModel> order = findOrder(created.orderId.value_or(0));
    const std::vector<ProductModel> dishes = benchDishes();
    server.stop();
    if (!order || dishes.empty() || !server.start(arguments + faultArguments(settings, 0))) {
        std::fprintf(stderr, "the order could not be set up\n");
        return 1;
    }
    ApiConfig::changeApi(api());
    restClient().setTimeout(std::chrono::milliseconds(settings.timeoutMs));
    WaiterDialogs dialogs;
    homeProvider().changeOrderSelect(*order);

    std::mt19937 random(settings.seed);
    Tally tally;
    for (int action = 0; action < settings.actions; ++action) {
        if (action % 4 == 3) {
            const auto bill = billOf(*order);
            std::vector<ProductCheckoutModel> lines;
            for (const ProductCheckoutModel& line : bill.value_or(lines))
                if (line.quantity > 0)
                    lines.push_back(line);
            if (!lines.empty()) {
                cancelOne(dialogs, *order, lines[random() % lines.size()],
                          QStringLiteral("huỷ %1").arg(action), tally);
                continue;
            }
        }
        for (unsigned portions = 1 + random() % 3; portions > 0; --portions) {
            const ProductModel& dish = dishes[random() % dishes.size()];
            if (!await(homeProvider().addProductToOrder(dish)))
                ++tally.collected[dish.id];
        }
        send(dialogs, *order, QStringLiteral("lần %1").arg(action), dishes, &random, tally);
    }

    // The faults end: the printers and the server work again, on the same ports and data.
    const int kitchenPort = kitchen.port(), barPort = bar.port();
    server.stop();
    kitchen.stop();
    bar.stop();
    const QStringList noFaults{"--fault-rate", "0"};
    if (!kitchen.start(QStringList{"--printer", QString::number(kitchenPort), "--out",
                                   dir.filePath("kitchen.txt")} +
                       noFaults) ||
        !bar.start(
            QStringList{"--printer", QString::number(barPort), "--out", dir.filePath("bar.txt")} +
            noFaults) ||
        !server.start(arguments)) {
        std::fprintf(stderr, "the demo did not start again without faults\n");
        return 1;
    }
    // What a failure left collected or in flight is pressed once more, and every ticket left
    // for later is printed from the order.
    send(dialogs, *order, QStringLiteral("cuối"), dishes, nullptr, tally);
    const int leftUnprinted = printLeftTickets(order->id, tally);

    server.stop();
    kitchen.stop();
    bar.stop();
    const ServerOrder onServer =
        readServerOrder(dir.filePath(QStringLiteral("server/restaurant.sqlite")), order->id);
    std::vector<Ticket> tickets = readTickets(dir.filePath(QStringLiteral("kitchen.txt")));
    for (const Ticket& t : readTickets(dir.filePath(QStringLiteral("bar.txt"))))
        tickets.push_back(t);
    FaultFigures figures;
    countDishes(figures, tally.collected, tally.cancelled, onServer.quantities,
                collectedOn(order->id));
    countTickets(figures, tickets, onServer, tally.appliedCancellations);

    std::printf("seed %u, fault rate %.2f, client time-out %d ms, late answers after %d ms\n",
                settings.seed, settings.rate, settings.timeoutMs, settings.delayMs);
    std::printf("waiter: %d presses of \"Gọi món\", %d of \"Huỷ món\", %d of \"Thử in lại\", "
                "%d of \"In lại phiếu\"; cart emptied %d times, %d lines deleted\n",
                tally.sendPresses, tally.cancelPresses, dialogs.printRetries,
                tally.printAgainPresses, tally.cacheCleared, tally.linesDeleted);
    for (const auto& [message, count] : tally.messages)
        std::printf("  told %d x: %s\n", count, qPrintable(QString(message).replace('\n', ' ')));
    printFigures(figures);
    std::printf("TICKETS LEFT UNPRINTED once the printers work again: %d\n", leftUnprinted);
    if (tally.cancelledTwice > 0)
        std::printf("cancellations applied twice: %d\n", tally.cancelledTwice);
    std::printf("time: %.1f s\n", double(clock.elapsed()) / 1000.0);
    return figures.lost == 0 && figures.doubled == 0 && figures.sendingsPrintedTwice == 0 &&
                   leftUnprinted == 0
               ? 0
               : 2;
}
