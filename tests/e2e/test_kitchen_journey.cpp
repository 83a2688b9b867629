#include "api_config.h"
#include "app_helper.h"
#include "cart_send_flow.h"
#include "demo_run.h"
#include "fake_dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"
#include "local_storage.h"
#include "order_client.h"
#include "printer_check.h"
#include "product_client.h"
#include "storage_provider.h"
#include "test_setup.h"
#include "user_client.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int stepWaitMs = 20000;

template <class T> T await(QCoro::Task<T> task) {
    std::optional<T> result;
    QCoro::waitFor([&]() -> QCoro::Task<> { result = co_await std::move(task); }());
    return std::move(*result);
}

} // namespace

// A waiter collects 3 portions of one dish and 1 of another for a new table order, sends them
// with a note, and finds the ticket at the kitchen printer and the dishes on the bill.
class TestKitchenJourney : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    DemoRun kitchenPrinter{QStringLiteral(DEMO_SERVER_PATH)};
    DemoRun barPrinter{QStringLiteral(DEMO_SERVER_PATH)};
    DemoRun server{QStringLiteral(DEMO_SERVER_PATH)};

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        resetDevice();
        QVERIFY(dir.isValid());
        QVERIFY(kitchenPrinter.start({QStringLiteral("--printer"), QStringLiteral("0"),
                                      QStringLiteral("--out"),
                                      dir.filePath(QStringLiteral("kitchen.txt"))}));
        QVERIFY(
            barPrinter.start({QStringLiteral("--printer"), QStringLiteral("0"),
                              QStringLiteral("--out"), dir.filePath(QStringLiteral("bar.txt"))}));
        QVERIFY(server.start(
            {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
             dir.filePath(QStringLiteral("server")), QStringLiteral("--kitchen-printer"),
             QString::number(kitchenPrinter.port()), QStringLiteral("--bar-printer"),
             QString::number(barPrinter.port()), QStringLiteral("--bill-printer"),
             QString::number(kitchenPrinter.port())}));
        ApiConfig::changeApi(QStringLiteral("http://127.0.0.1:%1/api").arg(server.port()));
        AppHelper::typeOrder = 2;
    }

    void cleanupTestCase() {
        server.stop();
        barPrinter.stop();
        kitchenPrinter.stop();
    }

    void journey() {
        FakeDialogService dialogs;
        const LoginRepository login = await(
            UserClient().login(QStringLiteral("waiter@zadirav.vn"), QStringLiteral("123456")));
        QVERIFY(login.token);
        AppHelper::token = *login.token;
        localStorage.setDataLogin(login);

        // Two kitchen dishes from the menu.
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        std::vector<ProductModel> kitchenDishes;
        for (const ProductModel& product : menu.data.data.value_or(std::vector<ProductModel>{}))
            if (product.printerType == 2 && product.name && kitchenDishes.size() < 2)
                kitchenDishes.push_back(product);
        QCOMPARE(kitchenDishes.size(), size_t(2));

        // A new order for a free table, selected.
        const OrdersRepository tables = await(OrderClient().getOrders());
        QVERIFY(!tables.data.notUse.empty());
        const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
            {tables.data.notUse.front().id}, OrderModel::placeholder()));
        QVERIFY(created.orderId);
        const OrdersRepository orders = await(OrderClient().getOrders());
        std::optional<OrderModel> order;
        for (const OrderModel& candidate : orders.data.userUsing)
            if (candidate.id == *created.orderId)
                order = candidate;
        QVERIFY(order);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(*order);

        for (int i = 0; i < 3; ++i)
            QCOMPARE(await(home.addProductToOrder(kitchenDishes[0])), std::nullopt);
        QCOMPARE(await(home.addProductToOrder(kitchenDishes[1])), std::nullopt);
        const auto selection = localStorage.getProductsSelecting();
        QCOMPARE(selection.size(), size_t(1));
        const std::vector<ProductModel> products = selection.front().products;

        const QString note = QStringLiteral("Không hành, ít cay");
        const double total = collectedTotal(products);
        QVERIFY(total > 0.0);
        const auto result = await(home.processOrder(*order, note, products, total));
        QCOMPARE(result, std::nullopt);
        QVERIFY(dialogs.confirmActions.isEmpty());            // printed at the first attempt
        QVERIFY(localStorage.getProductsSelecting().empty()); // the collection is gone

        // The kitchen ticket: both dishes with their portions and the note.
        QFile kitchen(dir.filePath(QStringLiteral("kitchen.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(kitchen.exists() && kitchen.size() > 0, stepWaitMs);
        QVERIFY(kitchen.open(QIODevice::ReadOnly));
        const QString ticket = QString::fromUtf8(kitchen.readAll());
        QVERIFY2(ticket.contains(QStringLiteral("3 x ") + *kitchenDishes[0].name),
                 qPrintable(ticket));
        QVERIFY2(ticket.contains(QStringLiteral("1 x ") + *kitchenDishes[1].name),
                 qPrintable(ticket));
        QVERIFY2(ticket.contains(note), qPrintable(ticket));
        QVERIFY2(ticket.contains(order->name), qPrintable(ticket));

        // The ordered tab's data, read again by the sending itself: the bill lines of the
        // order and their total, which is what was sent.
        auto& lines = productCheckoutProvider();
        QTRY_VERIFY_WITH_TIMEOUT(!lines.isLoading(), stepWaitMs);
        QVERIFY2(lines.hasData(), qPrintable(lines.error()));
        std::map<int, int> ordered;
        for (const ProductCheckoutModel& line : *lines.value())
            ordered[line.id] += line.quantity;
        QCOMPARE(ordered[kitchenDishes[0].id], 3);
        QCOMPARE(ordered[kitchenDishes[1].id], 1);
        auto& price = priceProductCheckoutProvider();
        QTRY_VERIFY_WITH_TIMEOUT(!price.isLoading(), stepWaitMs);
        QCOMPARE(*price.value(), total);

        // And the history on the device.
        const auto history = localStorage.getOrderTimeForProduct(order->id, kitchenDishes[0].id);
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history.front().numberOfProduct, 3);
        QCOMPARE(history.front().note, std::optional(note));
    }
};

QTEST_GUILESS_MAIN(TestKitchenJourney)
#include "test_kitchen_journey.moc"
