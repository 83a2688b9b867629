#include "answer_dropping_transport.h"
#include "api_config.h"
#include "app_helper.h"
#include "await.h"
#include "checkout_flows.h"
#include "checkout_notifier.h"
#include "demo_restaurant.h"
#include "fake_dialog_service.h"
#include "home_notifier.h"
#include "journey_orders.h"
#include "keyed_servers.h"
#include "local_storage.h"
#include "order_client.h"
#include "product_client.h"
#include "rest_client.h"
#include "storage_provider.h"
#include "test_registry.h"
#include "test_setup.h"
#include "user_client.h"

#include <QtTest>
#include <map>

namespace test_without_keys_journey {

namespace {

constexpr int stepWaitMs = 20000;
const QString confirmPath = QStringLiteral("/v1/confirm-orders");
const QString paymentPath = QStringLiteral("/v1/in-bill-tmp");

} // namespace

// The demo restaurant as the API is written (--without-keys): it applies every request it
// receives and echoes no key. A waiter whose answers are lost on the way back still has each
// dish on the bill once, one kitchen ticket for it, and the table paid and printed once.
class TestWithoutKeysJourney : public QObject {
    Q_OBJECT

    DemoRestaurant restaurant;
    std::shared_ptr<AnswerDroppingTransport> transport =
        std::make_shared<AnswerDroppingTransport>();

    void signIn() { QVERIFY(signInWaiter()); }
    ProductModel kitchenDish() {
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        for (const ProductModel& product : menu.data.data.value_or(std::vector<ProductModel>{}))
            if (product.printerType == 2 && product.name)
                return product;
        return {};
    }
    int portionsOnBill(const OrderModel& order, int dishId) {
        const ProductCheckoutRepository bill = await(OrderClient().getProductCheckout(order));
        int portions = 0;
        if (bill.data && !bill.data->empty())
            for (const ProductCheckoutModel& line : bill.data->front().orderItem)
                portions += line.id == dishId ? line.quantity : 0;
        return portions;
    }
    int requestsTo(const QString& path) const {
        int count = 0;
        for (const HttpRequest& request : transport->calls)
            count += request.url.contains(path) ? 1 : 0;
        return count;
    }
    std::optional<QString> sendCollected(HomeNotifier& home, const OrderModel& order) {
        std::vector<ProductModel> products;
        for (const auto& selection : localStorage.getProductsSelecting())
            if (selection.orderId == order.id)
                products = selection.products;
        return await(home.processOrder(order, QStringLiteral("ít cay"), products,
                                       collectedTotal(products)));
    }

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        resetDevice();
        QVERIFY(restaurant.start({{QStringLiteral("kitchen"), QStringLiteral("kitchen")},
                                  {QStringLiteral("bar"), QStringLiteral("kitchen")},
                                  {QStringLiteral("bill"), QStringLiteral("bill")}},
                                 {QStringLiteral("--without-keys")}));
        ApiConfig::changeApi(restaurant.apiBase());
        AppHelper::typeOrder = 2;
        restClient().setTransport(transport);
        keyed_servers::forget();
    }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    // The answer of "Gọi món" is lost after the server applied it; "Gửi lại" follows. The bill
    // has the 2 portions once, the kitchen one ticket, and the cart waits for nothing.
    void lostSendingIsAppliedOnce() {
        FakeDialogService dialogs;
        signIn();
        const ProductModel dish = kitchenDish();
        QVERIFY(dish.id > 0);
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(order);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(await(home.addProductToOrder(dish)), std::nullopt);

        transport->droppedPath = confirmPath;
        const auto told = sendCollected(home, order);
        transport->droppedPath.clear();
        QVERIFY(told && told->contains(QStringLiteral("Hoá đơn đã có các món này")));
        QCOMPARE(requestsTo(confirmPath), 1);
        QCOMPARE(portionsOnBill(order, dish.id), 2);
        QVERIFY(!localStorage.getPendingSending(sending_kind::order, order.id));
        QVERIFY(localStorage.getProductsSelecting().empty());

        // "Gửi lại" (or "Gọi món" with nothing collected) sends nothing more.
        QCOMPARE(sendCollected(home, order), std::nullopt);
        QCOMPARE(requestsTo(confirmPath), 1);
        QCOMPARE(portionsOnBill(order, dish.id), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!restaurant.tickets(QStringLiteral("kitchen")).isEmpty(),
                                 stepWaitMs);
        const QString ticket = restaurant.tickets(QStringLiteral("kitchen"));
        QCOMPARE(ticket.count(QStringLiteral("2 x ") + *dish.name), 1);
        QVERIFY(!keyed_servers::honoursKeys(ApiConfig::baseUrl));
    }

    // The payment's answer is lost after the server recorded it and closed the order: the next
    // "Thanh toán" asks whether the order is still open and sends nothing; one bill printed.
    void lostPaymentOnAClosedOrderIsNotSentAgain() {
        FakeDialogService dialogs;
        signIn();
        const ProductModel dish = kitchenDish();
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(order);
        QCOMPARE(await(home.addProductToOrder(dish)), std::nullopt);
        QCOMPARE(sendCollected(home, order), std::nullopt);

        auto bill = std::make_unique<CheckoutNotifier>();
        await(bill->init(order));
        bill->changeCommentStar(5);
        transport->droppedPath = paymentPath;
        const PaymentResult lost = await(bill->onPayment(order));
        transport->droppedPath.clear();
        QVERIFY(!lost.paid);
        QCOMPARE(requestsTo(paymentPath), 1);
        QVERIFY(bill->hasKeptPayment(order));

        const PaymentResult settled = await(bill->settleKeptPayment(order));
        QVERIFY(settled.paid);
        QVERIFY(settled.message && settled.message->contains(QStringLiteral("quầy thu ngân")));
        QCOMPARE(requestsTo(paymentPath), 1);
        QVERIFY(!bill->hasKeptPayment(order));
        QTRY_VERIFY_WITH_TIMEOUT(!restaurant.tickets(QStringLiteral("bill")).isEmpty(),
                                 stepWaitMs);
        QCOMPARE(
            restaurant.tickets(QStringLiteral("bill")).count(QStringLiteral("HOÁ ĐƠN THANH TOÁN")),
            1);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestWithoutKeysJourney)

} // namespace test_without_keys_journey

#include "test_without_keys_journey.moc"
