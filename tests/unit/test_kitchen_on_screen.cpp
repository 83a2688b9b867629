#include "core/network/server_wait.h"
#include "core/services/local_network_service.h"
#include "fixed_pinger.h"
#include "send_fixture.h"
#include "test_registry.h"
#include "ui/pages/cart/cart_flows.h"
#include "ui/pages/cart/order_sendings_view_model.h"
#include "ui/pages/home/cart_info_view_model.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/home_view_model.h"

namespace test_kitchen_on_screen {

namespace {

const QString confirmPath = QStringLiteral("/v1/confirm-orders");
const QString printPath = QStringLiteral("/v2/print-in-bill-order");
const QString billPath = QStringLiteral("/v1/orders-for-table");
const QString ordersPath = QStringLiteral("/v2/list-table-using");
const QString reason = QStringLiteral("Khách đổi món");

rec::Json itemsOf(const HttpRequest& request) {
    return rec::Json::parse(rec::parse(request.body)["items"].get<std::string>());
}

} // namespace

// What the home screen shows of the kitchen's sendings, whatever happens to them: one dialog
// with a way to stop waiting from the press to the end, dishes in flight counted apart until
// settled, a lost cancellation settled by the bill, the ordered total kept while it is read.
class TestKitchenOnScreen : public QObject, SendFixture {
    Q_OBJECT

    std::vector<ProductModel> collected() const {
        for (const auto& selection : localStorageProvider().getProductsSelecting())
            if (selection.orderId == order.id)
                return selection.products;
        return {};
    }
    // The server's bill shows what it applied, portions per dish, keys or not.
    void billShowsPortions() {
        kitchen.rest->handler = [this, inner = kitchen.rest->handler](const HttpRequest& r) {
            if (r.url.contains(billPath))
                return FakeTransport::Answer(HttpResponse{200, billOfPortions(kitchen.onBill), {}});
            return inner(r);
        };
    }
    // A bill read as the home screen makes it: after any change of the home state.
    void readBillAgain() {
        homeProvider().finishOperation();
        QVERIFY(await(whenSettled(productCheckoutProvider())));
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        startSending();
        LocalNetworkService::setPinger(std::make_shared<FixedPinger>());
        homeProvider().changeOrderSelect(order);
    }
    void cleanup() {
        kitchen.rest->release({200, "{}", {}}); // nothing left hanging into the next test
        homeProvider().changeOrderSelect(std::nullopt);
        LocalNetworkService::setPinger(nullptr);
        stopSending();
    }

    // The open-order check hangs: the processing dialog is up from the press, so "Huỷ chờ"
    // comes after a few seconds, and the cart cannot change under the press. Stopped, nothing
    // is sent; answered, what was shown at the press is what goes.
    void pressWaitsUnderOneDialogWithTheCartFrozen_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("waiter stops waiting") << true;
        QTest::newRow("check answered") << false;
    }
    void pressWaitsUnderOneDialogWithTheCartFrozen() {
        QFETCH(bool, stopped);
        collect({{dish(1, 0, 2), 1}, {dish(2, 0, 2), 1}});
        auto& selection = productsSelectingByOrderProvider();
        selection.refresh();
        QVERIFY(await(whenSettled(selection)));
        kitchen.printerQuery = {FakeTransport::hang()};
        dialogs->inputAnswers = {QStringLiteral("ít cay")};

        QObject cart;
        QCoro::Task<> press = cart_flows::sendToKitchen(&cart);
        QTRY_COMPARE(kitchen.requestsTo(ordersPath).size(), 1);
        QCOMPARE(homeProvider().state().event, HomeEvent::processOrder);
        QCOMPARE(homeProvider().eventMessage(), QStringLiteral("Đang xử lý"));

        // A line deleted meanwhile is refused, so the cart still shows what the press read.
        const auto refused = await(homeProvider().deleteProductInOrder(collected().back()));
        QVERIFY(refused && refused->contains(QStringLiteral("Đang gửi món")));
        QCOMPARE(collected().size(), size_t(2));

        if (stopped)
            ServerWait::instance().stopWaiting();
        else
            kitchen.rest->release(std::get<HttpResponse>(kitchen.printerQueryDefault));
        QCoro::waitFor(std::move(press));
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
        const auto sent = kitchen.requestsTo(confirmPath);
        QCOMPARE(sent.size(), stopped ? 0 : 1);
        QCOMPARE(collected().size(), stopped ? size_t(2) : size_t(0));
        if (!stopped)
            QCOMPARE(itemsOf(sent.front()).size(), size_t(2));
        // Over, the cart can be changed again.
        collect({{dish(3, 0, 2), 1}});
        QCOMPARE(await(homeProvider().deleteProductInOrder(collected().back())), std::nullopt);
    }

    // A connection never made cannot have delivered a new sending: its dishes are back in the
    // collection at once. One that may have gone out first stays in flight.
    void sendingThatNeverReachedTheServerIsCollectedAgain_data() {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QList<FakeTransport::Answer>>("attempts");
        QTest::addColumn<bool>("returned");
        const auto refused = FakeTransport::refused();
        const auto dropped = FakeTransport::dropped();
        QTest::newRow("refused, keys") << true << QList{refused, refused, refused} << true;
        QTest::newRow("refused, no keys") << false << QList{refused, refused, refused} << true;
        QTest::newRow("out once, then refused")
            << true << QList{dropped, refused, refused} << false;
    }
    void sendingThatNeverReachedTheServerIsCollectedAgain() {
        QFETCH(bool, keys);
        QFETCH(QList<FakeTransport::Answer>, attempts);
        QFETCH(bool, returned);
        if (!keys)
            kitchen.withoutKeys();
        kitchen.confirm.assign(attempts.begin(), attempts.end());
        const auto products = collect({{dish(1, 0, 2), 2}});
        const auto told = send(products);
        QVERIFY(told);
        QCOMPARE(told->contains(QStringLiteral("món đã về lại giỏ hàng")), returned);
        QCOMPARE(collected().size(), returned ? size_t(1) : size_t(0));
        if (returned)
            QCOMPARE(collected().front().numberSelecting, 2);
        QCOMPARE(
            localStorageProvider().getPendingSending(sending_kind::order, order.id).has_value(),
            !returned);
        QCOMPARE(kitchen.accepted, 0);
    }

    // Dishes whose answer was lost are counted on the footer apart from the collected ones,
    // the order is marked in the order list, and the call to order stays until "Gửi lại"
    // settles them.
    void dishesInFlightStayOnTheHomeScreen() {
        CartInfoViewModel footer;
        HomeViewModel home;
        kitchen.answersLost = 3;
        send(collect({{dish(1, 0, 2), 2}, {dish(2, 0, 2), 1}}));
        productsSelectingByOrderProvider().refresh();
        QVERIFY(await(whenSettled(productsSelectingByOrderProvider())));
        QCOMPARE(footer.badgeCount(), 0);
        QCOMPARE(footer.waitingText(), QStringLiteral("2 món đang chờ máy chủ"));
        QVERIFY(footer.callToOrder());
        QCOMPARE(home.waitingOrderIds(), QVariantList{order.id});

        // Another table selected: the order list still marks this one.
        homeProvider().changeOrderSelect(OrderModel{42, QStringLiteral("B1"), {}});
        QCOMPARE(footer.waitingText(), QString());
        QCOMPARE(home.waitingOrderIds(), QVariantList{order.id});

        homeProvider().changeOrderSelect(order);
        QCOMPARE(send({}), std::nullopt); // "Gửi lại": the server answers under the same key
        QCOMPARE(kitchen.accepted, 1);
        QCOMPARE(footer.waitingText(), QString());
        QVERIFY(!footer.callToOrder());
        QCOMPARE(home.waitingOrderIds(), QVariantList{});
    }

    // A cancellation applied by the server whose answer was lost: the next bill read shows it
    // applied and settles it as if answered (history, ticket), with or without keys.
    void lostCancellationIsSettledByTheNextBillRead_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("keys") << true;
        QTest::newRow("no keys") << false;
    }
    void lostCancellationIsSettledByTheNextBillRead() {
        QFETCH(bool, keys);
        if (!keys)
            kitchen.withoutKeys();
        billShowsPortions();
        kitchen.onBill[1] = 3;
        kitchen.answersLost = 3;
        // The bill cannot be read until the press has ended (without keys the press reads it
        // itself): the cancellation is left waiting.
        bool billReadable = false;
        kitchen.rest->handler = [&, inner = kitchen.rest->handler](const HttpRequest& r) {
            if (r.url.contains(billPath) && !billReadable)
                return FakeTransport::reply(500, "{}");
            return inner(r);
        };
        const std::vector<ProductCheckoutModel> lines{billLine(1, -2)};
        QVERIFY(await(homeProvider().cancelDishInOrder(reason, order, lines)));
        QCOMPARE(kitchen.onBill[1], 1);
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        OrderSendingsViewModel sendings;
        QCOMPARE(sendings.waitingLines().size(), 1);
        QCOMPARE(sendings.waitingLines().front().toMap().value(QStringLiteral("quantity")),
                 QVariant(QStringLiteral("Huỷ 2")));
        const int printsBefore = kitchen.requestsTo(printPath).size();

        billReadable = true;
        readBillAgain();
        QTRY_VERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        QTRY_COMPARE(kitchen.requestsTo(printPath).size(), printsBefore + 1);
        QTRY_VERIFY(sendings.waitingLines().isEmpty());
        const auto history = localStorageProvider().getOrderTimeForProduct(order.id, 1);
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history.front().numberOfProduct, -2);
        QCOMPARE(history.front().note, reason);
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), keys ? 3 : 1); // never sent again
        QVERIFY(dialogs->confirmActions.isEmpty());                     // nobody pressed: no dialog
        QTRY_VERIFY(dialogs->snackBars.contains(
            QStringLiteral("Hoá đơn cho thấy yêu cầu huỷ đang chờ đã được áp dụng")));
        // Read again, nothing more happens.
        readBillAgain();
        QCOMPARE(localStorageProvider().getOrderTimeForProduct(order.id, 1).size(), size_t(1));
    }

    // The bill read after a lost cancellation shows it not applied: it is not settled, and the
    // waiter may drop it, once confirmed.
    void cancellationTheBillDoesNotShowCanBeDropped() {
        billShowsPortions();
        kitchen.onBill[1] = 3;
        kitchen.confirmDefault = FakeTransport::dropped();
        QVERIFY(await(homeProvider().cancelDishInOrder(reason, order, {billLine(1, -2)})));
        QCOMPARE(kitchen.onBill[1], 3);
        OrderSendingsViewModel sendings;
        readBillAgain();
        QTRY_VERIFY(sendings.cancelDroppable());
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, order.id));

        // The fake dialogs answer at once: the drop has run when the call returns.
        dialogs->actionAnswers = {false};
        sendings.dropWaitingCancel();
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        dialogs->actionAnswers = {true};
        sendings.dropWaitingCancel();
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        QTRY_VERIFY(!sendings.hasWaitingCancel());
        QVERIFY(kitchen.requestsTo(printPath).isEmpty());
    }

    // Every re-read of the selected order keeps its lines and total on screen, marked as
    // being refreshed: never 0 ₫ while a read hangs.
    void orderedTotalStaysWhileTheBillIsReadAgain() {
        kitchen.accepted = 2;
        auto& lines = productCheckoutProvider();
        auto& price = priceProductCheckoutProvider();
        CartInfoViewModel footer;
        readBillAgain();
        QVERIFY(await(whenSettled(price)));
        QCOMPARE(*price.value(), 100000.0);

        // One hanging read for each of the re-reads below.
        kitchen.rest->answers = {FakeTransport::hang(), FakeTransport::hang(),
                                 FakeTransport::hang()};
        QList<double> amounts;
        connect(&footer, &CartInfoViewModel::changed, this, [&] { amounts << footer.amount(); });
        homeProvider().updateEvent(HomeEvent::checkLocalNetwork);
        homeProvider().updateEvent();
        lines.refresh(); // a pull on the ordered tab, too
        QTRY_VERIFY(footer.refreshing());
        QVERIFY(lines.hasData());
        QCOMPARE(footer.amount(), 100000.0);
        QVERIFY(!amounts.contains(0.0));

        kitchen.rest->release({200, billAnswer(3), {}});
        QTRY_VERIFY(!footer.refreshing());
        QTRY_COMPARE(footer.amount(), 150000.0);
        QVERIFY(!amounts.contains(0.0));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenOnScreen)

} // namespace test_kitchen_on_screen

#include "test_kitchen_on_screen.moc"
