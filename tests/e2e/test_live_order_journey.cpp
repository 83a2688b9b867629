#include "await.h"
#include "core/network/client_request.h"
#include "core/network/order_client.h"
#include "core/network/product_client.h"
#include "core/network/rest_client.h"
#include "core/network/server_connection.h"
#include "core/network/standard_retry.h"
#include "fake_dialog_service.h"
#include "journey_orders.h"
#include "journey_start.h"
#include "session/bill_lines_freshness.h"
#include "session/order_liveness.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/open_order_refresh.h"

#include <QUuid>
#include <QtTest>
#include <algorithm>

namespace test_live_order_journey {

using namespace std::chrono_literals;

namespace {

constexpr int stepWaitMs = 20000;
constexpr auto pollInterval = 100ms;

HttpHeaders newKey() {
    return idempotencyHeader(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

int portionsOf(const AsyncValue& value, int dishId) {
    const auto& lines = static_cast<const Async<std::vector<ProductCheckoutModel>>&>(value);
    if (!lines.hasData())
        return 0;
    int portions = 0;
    for (const ProductCheckoutModel& line : *lines.value())
        if (line.id == dishId)
            portions += line.quantity;
    return portions;
}

} // namespace

// Two waiters on one table: what a colleague sends shows on this terminal without any action,
// a server that goes away is shown and the last lines stay, marked as not current, and an
// order paid at the other terminal leaves this one's footer with a message.
class TestLiveOrderJourney : public QObject {
    Q_OBJECT

    DemoRestaurant restaurant;

private slots:
    void initTestCase() {
        QVERIFY(startJourney(restaurant, {{QStringLiteral("bill"), QStringLiteral("bill")}}));
        RetryPolicy::sleeper() = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        OpenOrderRefresh::setInterval(pollInterval);
    }

    void cleanupTestCase() {
        resetDevice();
        OpenOrderRefresh::setInterval(OpenOrderRefresh::defaultInterval);
        RetryPolicy::restoreDefaults();
    }

    void journey() {
        FakeDialogService dialogs;

        const OrderModel order = newTableOrder();
        QVERIFY(order.id > 0);
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        const auto dishes = menu.data.data.value_or(std::vector<ProductModel>{});
        QVERIFY(!dishes.empty());
        ProductModel dish = dishes.front();
        dish.numberSelecting = 2;

        // This terminal: the order selected, the home screen in front.
        homeProvider().changeOrderSelect(order);
        openOrderRefresh().setHomeShown(true);
        openOrderRefresh().setApplicationState(Qt::ApplicationActive);
        auto& lines = productCheckoutProvider();
        QTRY_VERIFY_WITH_TIMEOUT(lines.hasData(), stepWaitMs);
        QCOMPARE(portionsOf(lines, dish.id), 0);

        // The colleague's terminal sends two portions to the same order.
        const std::vector<ProductModel> sending{dish};
        await(OrderClient().processOrder(order, sending, dish.unitPriceValue() * 2, newKey()));
        QTRY_COMPARE_WITH_TIMEOUT(portionsOf(lines, dish.id), 2, stepWaitMs);
        QVERIFY(ServerConnection::instance().reachable());
        QVERIFY(billLinesFreshness().current());

        // The server goes away: the terminal says so, and keeps the lines, not current.
        restaurant.stopServer();
        QTRY_VERIFY_WITH_TIMEOUT(!ServerConnection::instance().reachable(), stepWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!billLinesFreshness().current(), stepWaitMs);
        QVERIFY(lines.hasData());
        QCOMPARE(portionsOf(lines, dish.id), 2);
        QVERIFY(*priceProductCheckoutProvider().value() > 0.0);

        // Back on the same address: the marker goes, the lines are current again.
        QVERIFY(restaurant.startServerAgain());
        QTRY_VERIFY_WITH_TIMEOUT(ServerConnection::instance().reachable(), stepWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(billLinesFreshness().current(), stepWaitMs);
        QCOMPARE(homeProvider().state().orderSelect, std::optional(order));
        QVERIFY(dialogs.messages.isEmpty());

        // The colleague takes the payment: the order leaves this terminal with a message.
        const std::vector<IpOrderModel> printers =
            await(OrderClient().getIpPrinterOrder(order, {1}));
        QVERIFY(!printers.empty());
        const std::vector<ProductCheckoutModel> bill =
            await(OrderClient().getProductCheckout(order)).data->front().orderItem;
        const QByteArray body =
            paymentBody(std::nullopt, rec::Json::array(), printers, order, bill, {});
        QVERIFY(await(OrderClient().sendPayment(order, body, newKey())));
        QTRY_VERIFY_WITH_TIMEOUT(!homeProvider().state().orderSelect, stepWaitMs);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].message, closedOrderMessage(order));
        // Sending to it now is stopped before anything else.
        QVERIFY(!await(orderStillOpen(order)));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestLiveOrderJourney)

} // namespace test_live_order_journey

#include "test_live_order_journey.moc"
