#include "await.h"
#include "configs/app_config.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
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

namespace test_checkout_journey {

namespace {

constexpr int stepWaitMs = 20000;

// Hands every request to the real transport and, while `lostPayments` is above 0, loses the
// answer of a payment after the server has handled it, as a dropped connection would.
class LosingTransport : public HttpTransport {
public:
    explicit LosingTransport(std::shared_ptr<HttpTransport> inner)
        : m_inner(std::move(inner)) {}

    int lostPayments = 0;

    QCoro::Task<HttpResponse> send(HttpRequest request) override {
        const bool lose = lostPayments > 0 && request.url.endsWith(QStringLiteral("/in-bill-tmp"));
        HttpResponse response = co_await m_inner->send(std::move(request));
        if (lose) {
            --lostPayments;
            throw NetworkError("connection reset by peer");
        }
        co_return response;
    }

private:
    std::shared_ptr<HttpTransport> m_inner;
};

} // namespace

// A waiter sends dishes for a new table order, opens its bill, cancels one dish, attaches a
// seeded loyalty customer with a policy and some points, adds a coupon and applies them; the
// amount to pay is the server's own computation, and the choices are found again on reopening.
class TestCheckoutJourney : public QObject {
    Q_OBJECT

    DemoRestaurant restaurant;
    std::shared_ptr<LosingTransport> losing;

private slots:
    void initTestCase() {
        QVERIFY(startJourney(restaurant, {{QStringLiteral("kitchen"), QStringLiteral("kitchen")},
                                          {QStringLiteral("bar"), QStringLiteral("bar")},
                                          {QStringLiteral("bill"), QStringLiteral("bill")}}));
        losing = std::make_shared<LosingTransport>(restClient().transport());
        restClient().setTransport(losing);
    }

    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void journey() {
        FakeDialogService dialogs;

        // Two kitchen dishes, two portions each, sent for a new order on a free table.
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        std::vector<ProductModel> dishes;
        for (const ProductModel& product : menu.data.data.value_or(std::vector<ProductModel>{}))
            if (product.printerType == 2 && product.name && dishes.size() < 2)
                dishes.push_back(product);
        QCOMPARE(dishes.size(), size_t(2));
        const OrdersRepository tables = await(OrderClient().getOrders());
        QVERIFY(!tables.data.notUse.empty());
        const CreateOrderRepository created = await(OrderClient().createAndUpdateOrder(
            {tables.data.notUse.front().id}, OrderModel::placeholder()));
        QVERIFY(created.orderId);
        std::optional<OrderModel> order;
        for (const OrderModel& candidate : await(OrderClient().getOrders()).data.userUsing)
            if (candidate.id == *created.orderId)
                order = candidate;
        QVERIFY(order);
        HomeNotifier& home = homeProvider();
        home.changeOrderSelect(*order);
        for (const ProductModel& dish : dishes)
            for (int i = 0; i < 2; ++i)
                QCOMPARE(await(home.addProductToOrder(dish)), std::nullopt);
        QCOMPARE(await(home.processOrder(
                     *order, QString(),
                     localStorageProvider().getProductsSelecting().front().products, 1.0)),
                 std::nullopt);

        // The bill, and one portion of the second dish cancelled with the default reason.
        auto bill = std::make_unique<CheckoutNotifier>();
        await(bill->init(*order));
        QCOMPARE(bill->state().pageState, CheckoutPageState::normal);
        QCOMPARE(bill->state().products.size(), size_t(2));
        bill->changeCancelDish();
        const auto second =
            std::find_if(bill->state().products.begin(), bill->state().products.end(),
                         [&](const ProductCheckoutModel& line) { return line.id == dishes[1].id; });
        QVERIFY(second != bill->state().products.end());
        bill->removeDish(*second);
        await(checkout_flows::cancelMarkedDishes(bill.get(), *order,
                                                 QStringLiteral("Khách chọn nhầm")));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.value(0).message));
        QCOMPARE(dialogs.snackBars, QStringList{QStringLiteral("Huỷ món thành công!")});
        QVERIFY(!bill->state().isCancelDish);
        QTRY_VERIFY_WITH_TIMEOUT(
            restaurant.tickets(QStringLiteral("kitchen")).contains(QStringLiteral("PHIẾU HUỶ MÓN")),
            stepWaitMs);
        const QString ticket = restaurant.tickets(QStringLiteral("kitchen"));
        QVERIFY2(ticket.contains(QStringLiteral("Lý do huỷ: Khách chọn nhầm")), qPrintable(ticket));
        QVERIFY2(ticket.contains(QStringLiteral("-1 x ") + *dishes[1].name), qPrintable(ticket));
        int portions = 0;
        for (const ProductCheckoutModel& line : bill->state().products)
            portions += line.id == dishes[1].id ? line.quantity : 0;
        QCOMPARE(portions, 1);

        // A seeded customer with a whole-bill policy, 5 points and a fixed-amount coupon.
        QCOMPARE(await(bill->findCustomer(QStringLiteral("0912345678"), *order)), std::nullopt);
        QCOMPARE(bill->state().customer->name, QStringLiteral("Nguyễn Thị Mai"));
        const auto& offered = bill->state().customerPolicies;
        const auto wholeBill = std::find_if(offered.begin(), offered.end(), [](const auto& p) {
            return p.id == QStringLiteral("CS-THANHVIEN");
        });
        QVERIFY(wholeBill != offered.end());
        bill->onToggleCustomerPolicy(*wholeBill);
        bill->changePointUse(5);
        QCOMPARE(await(bill->addCoupon(QStringLiteral("GIAM50K"), *order)), std::nullopt);
        QCOMPARE(await(bill->applyCustomerPolicy(*order)), std::nullopt);

        // 10 % of the bill (rounded by the server), the coupon's 50.000 and 5 points of 1.000.
        const double total = bill->state().totalOrder;
        QVERIFY(total > 100000);
        const double expectedDiscount = std::round(total * 0.1) + 50000 + 5000;
        QCOMPARE(bill->state().vouchers.size(), size_t(3));
        QCOMPARE(bill->state().totalDiscount, expectedDiscount);
        QCOMPARE(bill->state().totalPayment, total - expectedDiscount);
        const CheckoutState applied = bill->state();

        // Closed and opened again: the same choices, applied again to the same amounts.
        bill = std::make_unique<CheckoutNotifier>();
        await(bill->init(*order));
        QCOMPARE(bill->state().customer, applied.customer);
        QCOMPARE(bill->state().customerPolicySelects, applied.customerPolicySelects);
        QCOMPARE(bill->state().coupons, applied.coupons);
        QCOMPARE(bill->state().pointUse, 5);
        QCOMPARE(bill->state().totalPayment, applied.totalPayment);
        QCOMPARE(bill->state().totalDiscount, applied.totalDiscount);

        // Paid with the guest's rating, and every answer of the payment lost on its way: the
        // press stays unsettled and keeps its body and key on the device.
        bill->changeCommentStar(4);
        bill->changeCommentCheckbox(QStringLiteral("Phục vụ nhanh"));
        bill->changeCommentIdea(QStringLiteral("Rất ngon"));
        losing->lostPayments = 3;
        const PaymentResult lost = await(bill->onPayment(*order));
        QVERIFY(!lost.paid);
        QVERIFY(bill->hasKeptPayment(*order));
        QVERIFY(localStorageProvider().getPolicyCheckoutOf(order->id));

        // The bill opened again and the rating changed: the next press settles the kept
        // payment as it was sent, once, whatever changed since.
        bill = std::make_unique<CheckoutNotifier>();
        await(bill->init(*order));
        bill->changeCommentStar(1);
        const PaymentResult settled = await(bill->settleKeptPayment(*order));
        QVERIFY(settled.paid);
        QVERIFY(settled.message);
        QVERIFY(!bill->hasKeptPayment(*order));
        QTRY_VERIFY_WITH_TIMEOUT(
            restaurant.tickets(QStringLiteral("bill")).contains(QStringLiteral("Tiền thanh toán")),
            stepWaitMs);
        const QString printed =
            restaurant.tickets(QStringLiteral("bill")).replace(QChar(0x00A0), QLatin1Char(' '));
        const auto shown = [](double amount) {
            return AppConfig::currencyFormat(amount).replace(QChar(0x00A0), QLatin1Char(' '));
        };
        QVERIFY2(
            printed.contains(QStringLiteral("Tiền thanh toán: ") + shown(applied.totalPayment)),
            qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Tổng hoá đơn: ") + shown(applied.totalOrder)),
                 qPrintable(printed));
        for (const PolicyResultModel& voucher : applied.vouchers)
            QVERIFY2(printed.contains(voucher.name), qPrintable(printed));
        QVERIFY2(printed.contains(*dishes[0].name), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Phục vụ nhanh")), qPrintable(printed));
        QCOMPARE(printed.count(QStringLiteral("HOÁ ĐƠN THANH TOÁN")), 1);
        QVERIFY(!localStorageProvider().getPolicyCheckoutOf(order->id));
        const OrdersRepository after = await(OrderClient().getOrders());
        QVERIFY(std::none_of(after.data.userUsing.begin(), after.data.userUsing.end(),
                             [&](const OrderModel& o) { return o.id == order->id; }));

        // Paying the same order again is refused (the server no longer lists it) and prints
        // nothing more.
        const PaymentResult again = await(bill->onPayment(*order));
        QVERIFY(!again.paid);
        QVERIFY(again.message);
        QCOMPARE(
            restaurant.tickets(QStringLiteral("bill")).count(QStringLiteral("HOÁ ĐƠN THANH TOÁN")),
            1);
    }

    // The bill printer refuses the bill: the server records the payment, closes the order and
    // answers 0. Paid: the order's choices, history and key are forgotten at once. The
    // terminal's refresh then finds the order closed and the home screen drops it; the bill,
    // kept with the order it was opened for, is printed again under the payment's key, once.
    void unprintedBillIsPaidAndPrintedAgain() {
        FakeDialogService dialogs;
        const ProductModel dish = kitchenDish();
        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        QCOMPARE(orderPortions(order, dish, 2), std::nullopt);
        const int billsBefore =
            restaurant.tickets(QStringLiteral("bill")).count(QStringLiteral("HOÁ ĐƠN THANH TOÁN"));

        CheckoutViewModel screen;
        CheckoutNotifier& bill = screen.notifier();
        await(bill.init(order));
        QCOMPARE(await(bill.addCoupon(QStringLiteral("GIAM10"), order)), std::nullopt);
        QCOMPARE(await(bill.applyCustomerPolicy(order)), std::nullopt);
        QVERIFY(localStorageProvider().getPolicyCheckoutOf(order.id));
        QSignalSpy gone(&screen, &CheckoutViewModel::orderClosed);

        QVERIFY(restaurant.restartPrinter(QStringLiteral("bill"),
                                          {QStringLiteral("--fault-rate"), QStringLiteral("1")}));
        const PaymentResult paid = await(bill.onPayment(order));
        QVERIFY(paid.paid);
        QVERIFY(paid.unprinted);
        QCOMPARE(paid.amountPaid, std::optional(bill.state().totalPayment));
        QVERIFY(bill.canReprintBill());
        QVERIFY(!localStorageProvider().getPolicyCheckoutOf(order.id));
        QVERIFY(!bill.hasKeptPayment(order));
        const auto times = localStorageProvider().getOrderTimes();
        QVERIFY(std::none_of(times.begin(), times.end(),
                             [&](const OrderTimeModel& t) { return t.orderId == order.id; }));

        // Another terminal's view of it: closed.
        QVERIFY(!await(orderStillOpen(order)));
        QVERIFY(!homeProvider().state().orderSelect);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(screen.title(), QStringLiteral("Thanh toán · Bàn ") + order.name);

        QVERIFY(restaurant.restartPrinter(QStringLiteral("bill")));
        const PaymentResult reprinted = await(bill.reprintBill(order));
        QVERIFY(reprinted.paid);
        QVERIFY2(!reprinted.unprinted, qPrintable(reprinted.message.value_or(QString())));
        QVERIFY(!bill.canReprintBill());
        QTRY_COMPARE_WITH_TIMEOUT(
            restaurant.tickets(QStringLiteral("bill")).count(QStringLiteral("HOÁ ĐƠN THANH TOÁN")),
            billsBefore + 1, stepWaitMs);
        QVERIFY(restaurant.tickets(QStringLiteral("bill")).contains(QStringLiteral("Mã GIAM10")));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutJourney)

} // namespace test_checkout_journey

#include "test_checkout_journey.moc"
