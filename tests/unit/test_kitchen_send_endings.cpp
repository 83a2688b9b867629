#include "core/services/local_network_service.h"
#include "fixed_pinger.h"
#include "refused_writes.h"
#include "send_fixture.h"
#include "test_registry.h"
#include "ui/pages/cart/cart_flows.h"
#include "ui/pages/home/home_providers.h"

namespace test_kitchen_send_endings {

namespace {

const QString confirmPath = QStringLiteral("/v1/confirm-orders");
const QString printPath = QStringLiteral("/v2/print-in-bill-order");
const QString billPath = QStringLiteral("/v1/orders-for-table");
const QString sentNotRecorded = QStringLiteral("Đã gọi món, nhưng không lưu được trên máy");

// The position of the last request to a path; -1 when there was none.
qsizetype lastRequestTo(const KitchenFixture& kitchen, const QString& path) {
    const auto& calls = kitchen.rest->calls;
    for (qsizetype i = calls.size() - 1; i >= 0; --i)
        if (calls[i].url.contains(path))
            return i;
    return -1;
}

} // namespace

// What a sending leaves behind, however it ends: the views read the store and the server
// again, one sending per order runs at a time under its dialog, and once the server has the
// dishes nothing sends them again.
class TestKitchenSendEndings : public QObject, SendFixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        startSending();
        homeProvider().changeOrderSelect(order);
    }
    void cleanup() {
        LocalNetworkService::setPinger(nullptr);
        stopSending();
    }

    void everyEndingShowsWhatIsStoredAndCounted_data() {
        QTest::addColumn<QSet<int>>("unreachablePrinters");
        QTest::addColumn<QList<FakeTransport::Answer>>("confirmAnswers");
        QTest::addColumn<QList<FakeTransport::Answer>>("printAnswers");
        QTest::addColumn<int>("acceptedSendings"); // what the server's bill counts afterwards
        QTest::addColumn<bool>("collectionKept");
        const QList<FakeTransport::Answer> none;
        QTest::newRow("printed") << QSet<int>{} << none << none << 1 << false;
        QTest::newRow("ticket not printed")
            << QSet<int>{} << none << QList{FakeTransport::reply(200, "0")} << 1 << false;
        QTest::newRow("accepted, answer unreadable")
            << QSet<int>{} << QList{FakeTransport::reply(200, "<html>OK</html>")} << none << 1
            << false;
        QTest::newRow("refused") << QSet<int>{} << QList{FakeTransport::reply(400, "{}")} << none
                                 << 0 << true;
        QTest::newRow("printer unreachable") << QSet<int>{9100} << none << none << 0 << true;
    }
    void everyEndingShowsWhatIsStoredAndCounted() {
        QFETCH(QSet<int>, unreachablePrinters);
        QFETCH(QList<FakeTransport::Answer>, confirmAnswers);
        QFETCH(QList<FakeTransport::Answer>, printAnswers);
        QFETCH(int, acceptedSendings);
        QFETCH(bool, collectionKept);
        kitchen.printers->unreachablePorts = unreachablePrinters;
        kitchen.confirm.assign(confirmAnswers.begin(), confirmAnswers.end());
        kitchen.print.assign(printAnswers.begin(), printAnswers.end());
        auto& selection = productsSelectingByOrderProvider();
        auto& bill = productCheckoutProvider();
        const auto products = collect({{dish(1, 0, 2), 2}});
        selection.refresh();
        QVERIFY(await(whenSettled(selection)));
        QVERIFY(selection.value()->has_value());

        send(products);

        QVERIFY(await(whenSettled(selection)));
        QVERIFY2(await(whenSettled(bill)), qPrintable(bill.error()));
        QCOMPARE(selection.value()->has_value(), collectionKept);
        QCOMPARE(bill.value()->empty() ? 0 : bill.value()->front().quantity, acceptedSendings);
        // The bill was asked for after the sending's last request, not before it.
        const qsizetype lastBill = lastRequestTo(kitchen, billPath);
        QVERIFY(lastBill > lastRequestTo(kitchen, confirmPath));
        QVERIFY(lastBill > lastRequestTo(kitchen, printPath));
    }

    void sendingKeepsItsDialogUpAndRunsOncePerOrder() {
        LocalNetworkService::setPinger(std::make_shared<FixedPinger>());
        collect({{dish(1, 0, 2), 1}});
        auto& selection = productsSelectingByOrderProvider();
        selection.refresh();
        QVERIFY(await(whenSettled(selection)));
        kitchen.confirm = {FakeTransport::hang()};
        dialogs->inputAnswers = {QStringLiteral("ít cay")};

        QObject cart;
        QCoro::Task<> first = cart_flows::sendToKitchen(&cart);
        QTRY_COMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        // Past the printer check the processing dialog still covers the cart.
        QCOMPARE(homeProvider().state().event, HomeEvent::processOrder);

        // A second press while the request is out does nothing.
        QCoro::waitFor(cart_flows::sendToKitchen(&cart));
        QCOMPARE(dialogs->confirmInputs.size(), 1);
        QVERIFY(dialogs->messages.isEmpty());

        kitchen.rest->release(std::get<HttpResponse>(kitchen.confirmDefault));
        QCoro::waitFor(std::move(first));
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Gọi món thành công!")});
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);

        // Once it has ended the order can be sent again: the press asks for a note.
        QVERIFY(homeProvider().claimSending(order.id));
        homeProvider().releaseSending(order.id);
    }

    // The dishes left the collection before the request went; after the server's acceptance
    // the device could not settle the sending, or not record its history.
    void bookkeepingFailureAfterAcceptanceCountsAsDone_data() {
        QTest::addColumn<QString>("refusedTable");
        QTest::addColumn<QString>("refusedRows");
        QTest::addColumn<bool>("keyKept");
        QTest::newRow("sending not settled") << "unprinted_tickets"
                                             << "1" << true;
        QTest::newRow("history not recorded")
            << "preferences" << RefusedWrites::keyIs(QStringLiteral("order_time")) << false;
    }
    void bookkeepingFailureAfterAcceptanceCountsAsDone() {
        QFETCH(QString, refusedTable);
        QFETCH(QString, refusedRows);
        QFETCH(bool, keyKept);
        const auto products = collect({{dish(1, 0, 2), 2}});
        {
            RefusedWrites refused(refusedTable, refusedRows);
            QCOMPARE(send(products), std::optional(sentNotRecorded));
        }
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.requestsTo(printPath).size(), 1); // the kitchen still gets its ticket
        QVERIFY(!this->collectionKept());
        QCOMPARE(
            localStorageProvider().getPendingSending(sending_kind::order, order.id).has_value(),
            keyKept);
        const auto logs = kitchen.logsWithAction(QStringLiteral("Gọi món - lưu trên máy"));
        QCOMPARE(logs.size(), 1);
        QVERIFY(jsonText(logs[0]["error_message"]).contains(QStringLiteral("disk I/O error")));
        QCOMPARE(logs[0]["order"]["id"], 41);
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    void dishesTheServerHasAreNeverSentOrPrintedAgain() {
        const auto products = collect({{dish(1, 0, 2), 2}});
        {
            RefusedWrites refused(QStringLiteral("unprinted_tickets"), QStringLiteral("1"));
            QCOMPARE(send(products), std::optional(sentNotRecorded));
            QVERIFY(localStorageProvider().getPendingSending(sending_kind::order, order.id));
            // Pressed again: its ticket is printed, so only its key is left to drop, which
            // sends nothing.
            QCOMPARE(send({}), std::nullopt);
            QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, order.id));
        }
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.requestsTo(printPath).size(), 1);

        // The store works again and the waiter has added a dish since: the press settles the
        // earlier sending on the device and sends only the new dish.
        localStorageProvider().updateProductsSelecting(order.id, dish(2, 0, 2));
        const auto shown = localStorageProvider().getProductsSelecting().front().products;
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(send(shown), std::nullopt);
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), 2);
        const rec::Json items =
            rec::Json::parse(rec::parse(confirms[1].body)["items"].get<std::string>());
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items[0]["menuItem_id"], 2);
        QVERIFY(headerValue(confirms[1].headers, "Idempotency-Key") !=
                headerValue(confirms[0].headers, "Idempotency-Key"));
        QCOMPARE(kitchen.requestsTo(printPath).size(), 2);
        QCOMPARE(kitchen.accepted, 2);
        QVERIFY(!collectionKept());
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, order.id));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenSendEndings)

} // namespace test_kitchen_send_endings

#include "test_kitchen_send_endings.moc"
