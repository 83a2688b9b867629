// The app's own CPU time for one sending to the kitchen, from the waiter's "Gọi món"
// confirmation to the server's answer to the print request: printer query, printer checks,
// the sending, the device store and the history. The demo server and its printer simulators
// run on loopback in their own processes, so only this process's work is counted; waiting on
// sockets costs no CPU. Usage: bench_send_order [rounds]

#include "answering_dialogs.h"
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/network/user_client.h"
#include "core/storages/local_storage.h"
#include "demo_run.h"
#include "process_cpu.h"
#include "ui/pages/home/home_notifier.h"
#include "waiter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("radavoz"));
    QCoreApplication::setApplicationName(QStringLiteral("zadirav-ave-bench"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    QTemporaryDir dir;
    LocalStorage::setDatabasePath(dir.filePath(QStringLiteral("storage.sqlite")));
    const QString demo = QStringLiteral(DEMO_SERVER_PATH);
    DemoRun kitchen(demo), bar(demo), server(demo);
    if (!kitchen.start({"--printer", "0", "--out", dir.filePath("kitchen.txt")}) ||
        !bar.start({"--printer", "0", "--out", dir.filePath("bar.txt")}) ||
        !server.start({"--port", "0", "--data", dir.filePath("server"), "--kitchen-printer",
                       QString::number(kitchen.port()), "--bar-printer",
                       QString::number(bar.port()), "--bill-printer",
                       QString::number(kitchen.port())})) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    ApiConfig::changeApi(QStringLiteral("http://127.0.0.1:%1/api").arg(server.port()));
    AppHelper::typeOrder = 2;
    AnsweringDialogs dialogs(false); // every print retry given up

    const LoginRepository login =
        await(UserClient().login(QStringLiteral("waiter@zadirav.vn"), QStringLiteral("123456")));
    AppHelper::token = login.token.value_or(QString());
    localStorageProvider().setDataLogin(login);
    std::vector<ProductModel> dishes;
    for (const ProductModel& product : await(ProductClient().getProductByCategory())
                                           .data.data.value_or(std::vector<ProductModel>{}))
        if (product.printerType == 2 && dishes.size() < 4)
            dishes.push_back(product);
    const OrdersRepository tables = await(OrderClient().getOrders());
    const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
        {tables.data.notUse.front().id}, OrderModel::placeholder()));
    OrderModel order;
    for (const OrderModel& candidate : await(OrderClient().getOrders()).data.userUsing)
        if (candidate.id == created.orderId)
            order = candidate;
    HomeNotifier& home = homeProvider();
    home.changeOrderSelect(order);

    std::vector<double> cpu;
    int failures = 0;
    for (int round = 0; round < rounds + 3; ++round) {
        for (const ProductModel& dish : dishes)
            for (int portion = 0; portion <= round % 3; ++portion)
                localStorageProvider().updateProductsSelecting(order.id, dish);
        const auto products = localStorageProvider().getProductsSelecting().front().products;

        const double start = processCpuMs();
        const auto result =
            await(home.processOrder(order, QStringLiteral("ít cay"), products, 1.0));
        const double spent = processCpuMs() - start;
        failures += result ? 1 : 0;
        if (round >= 3) // the first rounds warm up connections and caches
            cpu.push_back(spent);
    }
    std::sort(cpu.begin(), cpu.end());
    const auto at = [&](double q) {
        return cpu[std::min(cpu.size() - 1, size_t(q * double(cpu.size())))];
    };
    std::printf("sendings: %zu (failed: %d), dishes per sending: %zu\n", cpu.size(), failures,
                dishes.size());
    std::printf("app CPU per sending: median %.2f ms, p90 %.2f ms, max %.2f ms (target < 20 ms)\n",
                at(0.5), at(0.9), cpu.back());
    return failures == 0 && at(0.5) < 20.0 ? 0 : 2;
}
