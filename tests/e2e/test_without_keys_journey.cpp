#include "answer_dropping_transport.h"
#include "await.h"
#include "configs/api_config.h"
#include "configs/app_config.h"
#include "core/network/coupon_client.h"
#include "core/network/customer_client.h"
#include "core/network/keyed_servers.h"
#include "core/network/order_client.h"
#include "core/network/rest_client.h"
#include "core/storages/local_storage.h"
#include "fake_dialog_service.h"
#include "journey_orders.h"
#include "journey_start.h"
#include "session/order_liveness.h"
#include "test_registry.h"
#include "ui/pages/checkout/checkout_flows.h"
#include "ui/pages/checkout/checkout_notifier.h"
#include "ui/pages/checkout/checkout_view_model.h"
#include "ui/pages/home/home_notifier.h"

#include <QtTest>
#include <cmath>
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
        for (const auto& selection : localStorageProvider().getProductsSelecting())
            if (selection.orderId == order.id)
                products = selection.products;
        return await(
            home.processOrder(order, QStringLiteral("ít cay"), products, collectedTotal(products)));
    }

private slots:
    void initTestCase() {
        QVERIFY(startJourney(restaurant,
                             {{QStringLiteral("kitchen"), QStringLiteral("kitchen")},
                              {QStringLiteral("bar"), QStringLiteral("kitchen")},
                              {QStringLiteral("bill"), QStringLiteral("bill")}},
                             {QStringLiteral("--without-keys")}));
        restClient().setTransport(transport);
        keyed_servers::forget();
    }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    // The answer of "Gọi món" is lost after the server applied it; "Gửi lại" follows. The bill
    // has the 2 portions once, the kitchen one ticket, and the cart waits for nothing.
    void lostSendingIsAppliedOnce() {
        FakeDialogService dialogs;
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
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, order.id));
        QVERIFY(localStorageProvider().getProductsSelecting().empty());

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
        QTRY_VERIFY_WITH_TIMEOUT(!restaurant.tickets(QStringLiteral("bill")).isEmpty(), stepWaitMs);
        QCOMPARE(
            restaurant.tickets(QStringLiteral("bill")).count(QStringLiteral("HOÁ ĐƠN THANH TOÁN")),
            1);
    }

    // Answered 0 by a server without keys: paid (the order is closed), its choices and history
    // forgotten, and since the same request again would be a second payment, no reprint is
    // offered: the waiter is sent to the cashier. Nothing more is sent.
    void unprintedBillWithoutKeysGoesToTheCashier() {
        FakeDialogService dialogs;
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        QCOMPARE(orderPortions(order, kitchenDish(), 1), std::nullopt);
        CheckoutViewModel screen;
        await(screen.notifier().init(order));
        const int payments = requestsTo(paymentPath);
        QVERIFY(restaurant.restartPrinter(QStringLiteral("bill"),
                                          {QStringLiteral("--fault-rate"), QStringLiteral("1")}));
        const bool paid = await(checkout_flows::pay(&screen.notifier(), order));
        QVERIFY(restaurant.restartPrinter(QStringLiteral("bill")));
        QVERIFY(paid);
        QCOMPARE(requestsTo(paymentPath), payments + 1);
        QVERIFY(dialogs.confirmActions.isEmpty());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Đã thanh toán"));
        QVERIFY2(dialogs.messages[0].message.startsWith(QStringLiteral("Đã thanh toán bàn ") +
                                                        order.name),
                 qPrintable(dialogs.messages[0].message));
        QVERIFY(dialogs.messages[0].message.endsWith(QStringLiteral("tại quầy thu ngân.")));
        QVERIFY(!screen.notifier().hasKeptPayment(order));
        QVERIFY(!screen.notifier().canReprintBill());
        QVERIFY(!await(orderListedOpen(order)).value_or(true));
    }

    // Coupons this order held were released by another terminal and used by another table:
    // releasing one is refused (used), and so is applying the other; both leave the order's
    // choices with the server's words, and the bill is paid without them.
    void goneCouponsAreDroppedAndTheBillPaid() {
        FakeDialogService dialogs;
        const ProductModel dish = kitchenDish();
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        QCOMPARE(orderPortions(order, dish, 1), std::nullopt);
        auto bill = std::make_unique<CheckoutNotifier>();
        await(bill->init(order));
        QCOMPARE(await(bill->addCoupon(QStringLiteral("GIAM10"), order)), std::nullopt);
        QCOMPARE(await(bill->addCoupon(QStringLiteral("GIAM50K"), order)), std::nullopt);
        QCOMPARE(bill->state().coupons.size(), size_t(2));

        // The other terminal releases them, and another table takes both and pays with them.
        for (const CustomerPolicyModel& coupon : bill->state().coupons)
            QVERIFY(await(CouponClient().unblockCouponCode(coupon.id, order)));
        const OrderModel other = newTableOrder();
        QVERIFY(other.id > 0);
        const int portions = int(std::ceil(150000.0 / dish.unitPriceValue()));
        QCOMPARE(orderPortions(other, dish, portions), std::nullopt);
        auto otherBill = std::make_unique<CheckoutNotifier>();
        await(otherBill->init(other));
        QCOMPARE(await(otherBill->addCoupon(QStringLiteral("GIAM10"), other)), std::nullopt);
        QCOMPARE(await(otherBill->addCoupon(QStringLiteral("GIAM50K"), other)), std::nullopt);
        QCOMPARE(await(otherBill->applyCustomerPolicy(other)), std::nullopt);
        QCOMPARE(otherBill->state().vouchers.size(), size_t(2));
        QVERIFY(await(otherBill->onPayment(other)).paid);

        // Back on this table: removing GIAM50K (held latest, shown first) is refused as used.
        const CustomerPolicyModel first = bill->state().coupons.front();
        QCOMPARE(first.name, QStringLiteral("GIAM50K"));
        const std::optional<QString> removed = await(bill->removeCoupon(first, order));
        QVERIFY(removed);
        QVERIFY2(removed->startsWith(QStringLiteral("Mã giảm giá đã được sử dụng\nMáy chủ không "
                                                    "còn giữ mã giảm giá GIAM50K")),
                 qPrintable(*removed));
        // ... and GIAM10, applied again with what was left, is refused as used and dropped.
        QVERIFY2(removed->contains(QStringLiteral("Sự cố: Mã giảm giá GIAM10 đã được sử dụng")),
                 qPrintable(*removed));
        QVERIFY2(removed->contains(QStringLiteral("giữ mã giảm giá GIAM10")), qPrintable(*removed));
        QVERIFY(bill->state().coupons.empty());
        QVERIFY(localStorageProvider().getPolicyCheckoutOf(order.id)->coupons->empty());

        QCOMPARE(await(checkout_flows::startPayment(bill.get(), order)),
                 checkout_flows::PaymentStart::rate);
        QVERIFY(await(checkout_flows::pay(bill.get(), order)));
        QVERIFY(!await(orderListedOpen(order)).value_or(true));
    }

    // 120 points of 1.000 chosen for a bill worth less: the server spends only what the bill
    // needs. The sheet lists what it granted, as the printed bill does, and claims no more.
    void pointsLineShowsWhatWasGranted() {
        FakeDialogService dialogs;
        const ProductModel dish = kitchenDish();
        QVERIFY(dish.unitPriceValue() < 120000);
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        QCOMPARE(orderPortions(order, dish, 1), std::nullopt);
        CheckoutViewModel screen;
        CheckoutNotifier& bill = screen.notifier();
        await(bill.init(order));
        QCOMPARE(await(bill.findCustomer(QStringLiteral("0912345678"), order)), std::nullopt);
        bill.changePointUse(120);
        QCOMPARE(await(bill.applyCustomerPolicy(order)), std::nullopt);

        const double total = bill.state().totalOrder;
        const int spent = int(std::ceil(total / 1000));
        QCOMPARE(bill.state().vouchers.size(), size_t(1));
        const PolicyResultModel granted = bill.state().vouchers.front();
        QCOMPARE(granted.total, total);
        QVERIFY2(granted.name.contains(QString::number(spent)), qPrintable(granted.name));
        const QVariantMap line = screen.grantedDiscounts().value(0).toMap();
        QCOMPARE(line.value(QStringLiteral("left")).toString(), granted.name);
        QCOMPARE(line.value(QStringLiteral("right")).toString(),
                 QStringLiteral("-") + AppConfig::currencyFormat(total));
        QCOMPARE(screen.pointUseLabel(), QStringLiteral("Sử dụng (đã áp dụng)"));
        QCOMPARE(screen.totalPayment(), 0.0);

        QVERIFY(await(checkout_flows::pay(&bill, order)));
        QTRY_VERIFY_WITH_TIMEOUT(restaurant.tickets(QStringLiteral("bill")).contains(granted.name),
                                 stepWaitMs);
        QCOMPARE(await(CustomerClient().findCustomer(order, QStringLiteral("0912345678")))
                     .data.customer["point"],
                 rec::Json(120 - spent));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestWithoutKeysJourney)

} // namespace test_without_keys_journey

#include "test_without_keys_journey.moc"
