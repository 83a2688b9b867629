#include "answer_dropping_transport.h"
#include "await.h"
#include "core/network/client_request.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/network/rest_client.h"
#include "core/network/standard_retry.h"
#include "core/services/printer_check.h"
#include "core/storages/local_storage.h"
#include "fake_dialog_service.h"
#include "journey_orders.h"
#include "journey_start.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "ui/pages/cart/cart_flows.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"

#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>

namespace test_kitchen_journey {

using namespace std::chrono_literals;

namespace {

constexpr int stepWaitMs = 20000;

const QString confirmPath = QStringLiteral("/v1/confirm-orders");

// The HTTP status the server refused a request with; 0 when it was accepted or not answered.
int refusalStatus(QCoro::Task<ProcessOrderRepository> request) {
    auto outcome = runTask([&] { return std::move(request); });
    try {
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    } catch (const AppException& e) {
        return e.statusCode();
    } catch (...) {
    }
    return 0;
}

} // namespace

// A waiter collects dishes for a new table order and sends them with a note: the ticket is at
// the kitchen printer and the dishes on the bill, also when an answer is lost on the way back.
class TestKitchenJourney : public QObject {
    Q_OBJECT

    DemoRestaurant restaurant;
    std::shared_ptr<AnswerDroppingTransport> transport =
        std::make_shared<AnswerDroppingTransport>();

    // Dishes of the menu printed in the kitchen (or at another printer type), from the
    // `skip`th on.
    std::vector<ProductModel> kitchenDishes(size_t skip, size_t count, int printerType = 2) {
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        std::vector<ProductModel> dishes;
        for (const ProductModel& product : menu.data.data.value_or(std::vector<ProductModel>{}))
            if (product.printerType == printerType && product.name && dishes.size() < skip + count)
                dishes.push_back(product);
        dishes.erase(dishes.begin(), dishes.begin() + qsizetype(std::min(skip, dishes.size())));
        return dishes;
    }

    std::vector<ProductCheckoutModel> billLines(const OrderModel& order) {
        const ProductCheckoutRepository bill = await(OrderClient().getProductCheckout(order));
        return bill.data && !bill.data->empty() ? bill.data->front().orderItem
                                                : std::vector<ProductCheckoutModel>{};
    }
    // Portions per dish on the server's bill of the order.
    std::map<int, int> billOf(const OrderModel& order) {
        std::map<int, int> portions;
        for (const ProductCheckoutModel& line : billLines(order))
            portions[line.id] += line.quantity;
        return portions;
    }

    QString kitchenTickets(const QString& printer = QStringLiteral("kitchen")) {
        return restaurant.tickets(printer);
    }
    // The bar printer started again on its port, refusing every ticket or not.
    void restartBarPrinter(bool refusing) {
        const QStringList faults{QStringLiteral("--fault-rate"), QStringLiteral("1")};
        QVERIFY(
            restaurant.restartPrinter(QStringLiteral("bar"), refusing ? faults : QStringList{}));
    }

    QByteArray lastConfirm(const QByteArray& header) const {
        for (qsizetype i = transport->calls.size() - 1; i >= 0; --i)
            if (transport->calls[i].url.contains(confirmPath))
                return header.isEmpty() ? transport->calls[i].body
                                        : headerValue(transport->calls[i].headers, header);
        return {};
    }

private slots:
    void initTestCase() {
        // The kitchen's printer takes the bills too.
        QVERIFY(startJourney(restaurant, {{QStringLiteral("kitchen"), QStringLiteral("kitchen")},
                                          {QStringLiteral("bar"), QStringLiteral("bar")},
                                          {QStringLiteral("bill"), QStringLiteral("kitchen")}}));
        restClient().setTransport(transport);
        RetryPolicy::sleeper() = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    }

    void cleanupTestCase() {
        RetryPolicy::restoreDefaults();
        restClient().setTransport(nullptr);
    }

    void journey() {
        FakeDialogService dialogs;
        const std::vector<ProductModel> kitchenDishes = this->kitchenDishes(0, 2);
        QCOMPARE(kitchenDishes.size(), size_t(2));
        // A new order for a free table, selected.
        const std::optional<OrderModel> order = newTableOrder();
        QVERIFY(order->id > 0);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(*order);

        for (int i = 0; i < 3; ++i)
            QCOMPARE(await(home.addProductToOrder(kitchenDishes[0])), std::nullopt);
        QCOMPARE(await(home.addProductToOrder(kitchenDishes[1])), std::nullopt);
        const auto selection = localStorageProvider().getProductsSelecting();
        QCOMPARE(selection.size(), size_t(1));
        const std::vector<ProductModel> products = selection.front().products;

        const QString note = QStringLiteral("Không hành, ít cay");
        const double total = collectedTotal(products);
        QVERIFY(total > 0.0);
        const auto result = await(home.processOrder(*order, note, products, total));
        QCOMPARE(result, std::nullopt);
        QVERIFY(dialogs.confirmActions.isEmpty()); // printed at the first attempt
        QVERIFY(localStorageProvider().getProductsSelecting().empty()); // the collection is gone

        // The kitchen ticket: both dishes with their portions and the note.
        QTRY_VERIFY_WITH_TIMEOUT(!kitchenTickets().isEmpty(), stepWaitMs);
        const QString ticket = kitchenTickets();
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
        const auto history =
            localStorageProvider().getOrderTimeForProduct(order->id, kitchenDishes[0].id);
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history.front().numberOfProduct, 3);
        QCOMPARE(history.front().note, std::optional(note));
    }
    // The answer of a sending is lost although the server has the dishes; the tablet is
    // restarted, a dish is added, "Gọi món" is pressed again: the server has each dish once,
    // the kitchen one ticket each, and the cart is empty. A lost cancellation is applied once
    // too, and the server refuses the first key used again for another request.
    void lostAnswerIsAppliedOnce() {
        FakeDialogService dialogs;
        const std::vector<ProductModel> dishes = kitchenDishes(2, 2); // not those sent above
        QCOMPARE(dishes.size(), size_t(2));
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);

        // Two portions sent; every answer is lost on the way back.
        auto home = std::make_unique<HomeNotifier>(nullptr);
        home->changeOrderSelect(order);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(await(home->addProductToOrder(dishes[0])), std::nullopt);
        const auto first = localStorageProvider().getProductsSelecting().front().products;
        transport->droppedPath = confirmPath;
        QVERIFY(
            await(home->processOrder(order, QStringLiteral("ít cay"), first, collectedTotal(first)))
                .has_value());
        transport->droppedPath.clear();
        QCOMPARE(billOf(order)[dishes[0].id], 2); // applied once, whatever the retries
        // In flight: out of the collection, kept with its key.
        QVERIFY(localStorageProvider().getProductsSelecting().empty());
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::order, order.id));
        const QByteArray firstKey = lastConfirm("Idempotency-Key");
        const QByteArray firstBody = lastConfirm({});
        QVERIFY(!firstKey.isEmpty());

        // The tablet is started again; the waiter adds a dish and presses "Gọi món".
        home.reset();
        LocalStorage::setDatabasePath(LocalStorage::databasePath());
        home = std::make_unique<HomeNotifier>(nullptr);
        home->changeOrderSelect(order);
        QCOMPARE(await(home->addProductToOrder(dishes[1])), std::nullopt);
        const auto shown = localStorageProvider().getProductsSelecting().front().products;
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(
            await(home->processOrder(order, QStringLiteral("thêm"), shown, collectedTotal(shown))),
            std::nullopt);

        std::map<int, int> bill = billOf(order);
        QCOMPARE(bill[dishes[0].id], 2);
        QCOMPARE(bill[dishes[1].id], 1);
        QVERIFY(localStorageProvider().getProductsSelecting().empty());
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, order.id));
        const QString firstTicketLine = QStringLiteral("2 x ") + *dishes[0].name;
        const QString addedTicketLine = QStringLiteral("1 x ") + *dishes[1].name;
        QTRY_VERIFY_WITH_TIMEOUT(kitchenTickets().contains(addedTicketLine), stepWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(kitchenTickets().contains(firstTicketLine), stepWaitMs);
        QCOMPARE(kitchenTickets().count(firstTicketLine), 1);
        QCOMPARE(kitchenTickets().count(addedTicketLine), 1);

        // The first key again, for another body or another order: refused.
        const HttpHeaders reused = idempotencyHeader(QString::fromLatin1(firstKey));
        auto other = first;
        other[0].numberSelecting = 1;
        QCOMPARE(
            refusalStatus(OrderClient().processOrder(order, other, collectedTotal(other), reused)),
            422);
        const OrderModel secondOrder = newTableOrder();
        QVERIFY(secondOrder.id > 0);
        QCOMPARE(refusalStatus(
                     OrderClient().processOrder(secondOrder, first, collectedTotal(first), reused)),
                 422);
        QVERIFY(billOf(secondOrder).empty());
        // The same body under the same key gets the first answer and changes nothing.
        QCOMPARE(
            refusalStatus(OrderClient().processOrder(order, first, collectedTotal(first), reused)),
            0);
        QCOMPARE(lastConfirm({}), firstBody);
        QCOMPARE(billOf(order)[dishes[0].id], 2);

        // A cancellation of one portion whose answer is lost, then made again from the same
        // lines: the server cancels one portion. Another table is on screen meanwhile, so no
        // reading of this bill settles the lost one before the press is made again.
        home->changeOrderSelect(secondOrder);
        std::vector<ProductCheckoutModel> lines;
        for (ProductCheckoutModel line : billLines(order))
            if (line.id == dishes[0].id) {
                line.quantityCancel = -1;
                lines.push_back(line);
            }
        QCOMPARE(lines.size(), size_t(1));
        transport->droppedPath = confirmPath;
        QVERIFY(await(home->cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines))
                    .has_value());
        transport->droppedPath.clear();
        QCOMPARE(billOf(order)[dishes[0].id], 1);
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        QCOMPARE(await(home->cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines)),
                 std::nullopt);
        QCOMPARE(billOf(order)[dishes[0].id], 1);
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
    }

    // The bar printer drops the ticket: the waiter chooses "Để sau", the ticket stays on the
    // order, and once the printer works "In lại phiếu" prints it there only; the kitchen,
    // which had it, does not get it twice.
    void ticketLeftForLaterPrintsOnlyWhereItIsMissing() {
        FakeDialogService dialogs;
        dialogs.actionAnswers = {false}; // "Để sau"
        const std::vector<ProductModel> food = kitchenDishes(4, 1);
        const std::vector<ProductModel> drinks = kitchenDishes(0, 1, 4);
        QCOMPARE(food.size() + drinks.size(), size_t(2));
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(order);
        QCOMPARE(await(home.addProductToOrder(food[0])), std::nullopt);
        QCOMPARE(await(home.addProductToOrder(drinks[0])), std::nullopt);
        const auto products = localStorageProvider().getProductsSelecting().front().products;

        restartBarPrinter(true);
        const auto result = await(home.processOrder(order, QStringLiteral("bàn sau"), products,
                                                    collectedTotal(products)));
        QVERIFY(result && result->startsWith(QStringLiteral("Đã gọi món, nhưng không thể in")));
        QCOMPARE(dialogs.confirmActions.size(), 1);
        QCOMPARE(billOf(order)[drinks[0].id], 1);
        const auto kept = localStorageProvider().getUnprintedTickets(order.id);
        QCOMPARE(kept.size(), size_t(1));
        const QString foodLine = QStringLiteral("1 x ") + *food[0].name;
        const QString drinkLine = QStringLiteral("1 x ") + *drinks[0].name;
        QTRY_VERIFY_WITH_TIMEOUT(kitchenTickets().contains(foodLine), stepWaitMs);
        QVERIFY(!kitchenTickets(QStringLiteral("bar")).contains(drinkLine));

        restartBarPrinter(false);
        QCOMPARE(await(home.printTicketAgain(kept[0].key)), std::nullopt);
        QVERIFY(localStorageProvider().getUnprintedTickets(order.id).empty());
        QTRY_VERIFY_WITH_TIMEOUT(kitchenTickets(QStringLiteral("bar")).contains(drinkLine),
                                 stepWaitMs);
        QCOMPARE(kitchenTickets(QStringLiteral("bar")).count(drinkLine), 1);
        QCOMPARE(kitchenTickets().count(foodLine), 1);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenJourney)

} // namespace test_kitchen_journey

#include "test_kitchen_journey.moc"
