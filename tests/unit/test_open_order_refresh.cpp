/*
 * Drives the home screen's order refresh against a fake server and checks what the notifiers and
 * services then hold. Each test selects an order, swaps the answer the fake transport gives for
 * the bill or for the list of open orders, and waits for polling or an explicit refresh to carry
 * it into the lines, the price, the freshness marker, the selection and the reachability flag.
 * These objects are shared across the process, so the device state, interval, transport and
 * time-out are set again before each test and put back at the end.
 */
#include "await.h"
#include "configs/api_config.h"
#include "core/network/rest_client.h"
#include "core/network/server_connection.h"
#include "core/network/standard_retry.h"
#include "fake_dialog_service.h"
#include "fake_transport.h"
#include "fixture.h"
#include "session/bill_lines_freshness.h"
#include "session/order_liveness.h"
#include "settled_value.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/open_order_refresh.h"

#include <QtTest>

namespace test_open_order_refresh {

using namespace std::chrono_literals;

namespace {

// The orders fixture lists this order, so it counts as open. The next one is not in the fixture,
// and tests use it as an order that is closed or whose bill was never read.
const OrderModel order41{41, QStringLiteral("B1,B2"), QStringLiteral("DH-041")};
const OrderModel order7{7, QStringLiteral("C7"), QStringLiteral("DH-007")};

// Short enough that a wait of a few intervals proves polling goes on or has stopped. Tests that
// must not be disturbed by a poll set one hour instead.
constexpr auto shortInterval = 20ms;

// Both paths are matched as substrings of the request URL, so host and query string do not matter.
const QString billPath = QStringLiteral("/v1/orders-for-table");
const QString ordersPath = QStringLiteral("/v2/list-table-using");

// Builds a bill for order 41 with the given number of lines, with ids counting up from 10. Each
// line is one dish at 100 without tax, so the expected price is 100 times the count: billWith(3)
// gives ids 10, 11 and 12 and a price of 300.
QByteArray billWith(int lines) {
    QByteArray items;
    for (int i = 0; i < lines; ++i)
        items += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(10 + i) +
                 R"(,"quantity":1,"unit_price":"100","name":"Món","unit":"tô","tax":0,)"
                 R"("total_ordered":100,"quantity_cancel":0})";
    return R"({"status":200,"data":[{"id":41,"order_item":[)" + items + "]}]}";
}

} // namespace

// The selected order stays current: its bill is read again while the home screen is in front,
// a failed reading keeps the last lines marked as not current, a closed order leaves the
// selection, and the server's reachability follows every request.
class TestOpenOrderRefresh : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeTransport> rest;
    // What the fake server answers now, by path.
    FakeTransport::Answer billAnswer = FakeTransport::reply(200, billWith(2));
    FakeTransport::Answer ordersAnswer = FakeTransport::reply(200, readFixture("orders.json"));

    // Counts from the start of the current test, because init() installs a new transport. Tests
    // that care about later requests take the count first and compare against it.
    int calls(const QString& path) const {
        return int(std::count_if(rest->calls.begin(), rest->calls.end(),
                                 [&](const HttpRequest& r) { return r.url.contains(path); }));
    }

    // The order selected, its lines read, and the home screen in front.
    void selectAndShow(const OrderModel& order) {
        // The lines are settled before polling is switched on, so a test starts from a bill
        // already read and not from a first load. Polling needs both flags below: the home screen
        // shown and the application active.
        homeProvider().changeOrderSelect(order);
        QVERIFY(settledValue(productCheckoutProvider()));
        openOrderRefresh().setHomeShown(true);
        openOrderRefresh().setApplicationState(Qt::ApplicationActive);
    }

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // Pauses between retries end at once, so a refused request does not slow the tests down.
        RetryPolicy::sleeper() = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    }
    // The fakes are in place before a test selects anything, since a selection sends a request
    // straight away.
    void init() {
        resetDevice();
        OpenOrderRefresh::setInterval(shortInterval);
        ServerConnection::instance().setReachable(true);
        billAnswer = FakeTransport::reply(200, billWith(2));
        ordersAnswer = FakeTransport::reply(200, readFixture("orders.json"));
        rest = std::make_shared<FakeTransport>();
        // The answers are looked up when a request arrives, so a test changes the server's
        // behaviour by assigning billAnswer or ordersAnswer midway. Any URL that is not the bill
        // gets the orders answer.
        rest->handler = [this](const HttpRequest& request) {
            return request.url.contains(billPath) ? billAnswer : ordersAnswer;
        };
        restClient().setTransport(rest);
        restClient().setTimeout(RestClient::defaultTimeout);
        ApiConfig::changeApi(QStringLiteral("http://server"));
    }
    void cleanup() { resetDevice(); }
    // The transport, time-out, retry policy and interval outlive this class, so they are put back
    // for whatever runs next in the same process.
    void cleanupTestCase() {
        restClient().setTransport(nullptr);
        restClient().setTimeout(RestClient::defaultTimeout);
        RetryPolicy::restoreDefaults();
        OpenOrderRefresh::setInterval(OpenOrderRefresh::defaultInterval);
    }

    // Any HTTP status counts as reachable, even 404 and 500, because the server did answer. Only a
    // refused connection or a time-out counts as unreachable.
    void reachabilityFollowsEveryRequest_data() {
        QTest::addColumn<int>("answer"); // an HTTP status; 0: refused; -1: no answer in time
        QTest::addColumn<bool>("reachable");
        QTest::newRow("answered") << 200 << true;
        QTest::newRow("server error is an answer") << 500 << true;
        QTest::newRow("not found is an answer") << 404 << true;
        QTest::newRow("refused") << 0 << false;
        QTest::newRow("time-out") << -1 << false;
    }
    void reachabilityFollowsEveryRequest() {
        QFETCH(int, answer);
        QFETCH(bool, reachable);
        restClient().setTimeout(10ms);
        rest->handler = [answer](const HttpRequest&) {
            return answer > 0    ? FakeTransport::reply(answer, "{}")
                   : answer == 0 ? FakeTransport::refused()
                                 : FakeTransport::hang();
        };
        // Starting from the opposite state makes the expected change visible: exactly one signal
        // must follow. Starting from the expected state, a request that changed nothing would pass
        // the first check.
        ServerConnection::instance().setReachable(!reachable);
        QSignalSpy changes(&ServerConnection::instance(), &ServerConnection::reachableChanged);
        QCoro::waitFor([]() -> QCoro::Task<> {
            // Some rows make the request throw. The exception is swallowed because only the
            // reachability flag is under test.
            try {
                co_await restClient().get(QStringLiteral("http://server/v1/anything"));
            } catch (...) {
            }
        }());
        QCOMPARE(ServerConnection::instance().reachable(), reachable);
        QCOMPARE(changes.size(), 1);
        rest->release(HttpResponse{200, {}, {}});
    }

    // A colleague's dishes show on their own, and the list never falls back to loading.
    void pollReadsTheSelectedOrderQuietly() {
        selectAndShow(order41);
        QList<AsyncValue::Status> seen;
        // Declared after the list it fills, so it is destroyed first and the connection ends
        // before the list goes away.
        QObject watching;
        connect(&productCheckoutProvider(), &AsyncValue::changed, &watching,
                [&] { seen << productCheckoutProvider().status(); });
        billAnswer = FakeTransport::reply(200, billWith(3));
        QTRY_COMPARE(productCheckoutProvider().value()->size(), std::size_t(3));
        // Several readings must pass before the statuses are checked, so that Loading is ruled out
        // for repeated polls and not just for one.
        QTRY_VERIFY(calls(billPath) >= 4);
        QVERIFY(!seen.contains(AsyncValue::Loading));
        QTRY_COMPARE(*priceProductCheckoutProvider().value(), 300.0);
        // Only the bill is asked: one request per interval.
        QCOMPARE(calls(ordersPath), 0);
    }

    void noPollInTheBackground_data() {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::newRow("inactive") << Qt::ApplicationInactive;
        QTest::newRow("hidden") << Qt::ApplicationHidden;
        QTest::newRow("suspended") << Qt::ApplicationSuspended;
    }
    void noPollInTheBackground() {
        QFETCH(Qt::ApplicationState, state);
        selectAndShow(order41);
        openOrderRefresh().setApplicationState(state);
        QVERIFY(!openOrderRefresh().active());
        // Counted after the state change, so readings made while in front are left out. Six
        // intervals, 120 ms, must then add none.
        const int before = calls(billPath);
        QTest::qWait(int(shortInterval.count()) * 6);
        QCOMPARE(calls(billPath), before);

        // Back in front: read at once, not an interval later.
        OpenOrderRefresh::setInterval(1h);
        openOrderRefresh().setApplicationState(Qt::ApplicationActive);
        QTRY_COMPARE(calls(billPath), before + 1);
    }

    // The application stays active here, so this shows that leaving the home screen is enough on
    // its own to stop polling.
    void noPollWithoutTheHomeScreen() {
        selectAndShow(order41);
        openOrderRefresh().setHomeShown(false);
        const int before = calls(billPath);
        QTest::qWait(int(shortInterval.count()) * 6);
        QCOMPARE(calls(billPath), before);
    }

    void failedReadingKeepsLastLinesNotCurrent_data() {
        QTest::addColumn<int>("answer"); // an HTTP status; 0: refused
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("refused") << 0 << true;
        QTest::newRow("server error") << 500 << false;
    }
    void failedReadingKeepsLastLinesNotCurrent() {
        QFETCH(int, answer);
        QFETCH(bool, unreachable);
        // An hour's interval keeps timed polls out of the way, so the readings follow the
        // refresh() calls below.
        OpenOrderRefresh::setInterval(1h);
        selectAndShow(order41);
        BillLinesFreshness& freshness = billLinesFreshness();
        QVERIFY(freshness.current());

        billAnswer = answer ? FakeTransport::reply(answer, "{}") : FakeTransport::refused();
        productCheckoutProvider().refresh();
        const auto kept = settledValue(productCheckoutProvider());
        QVERIFY(kept);
        // The two lines read before the failure remain, and so does their price, 2 × 100 = 200.
        QCOMPARE(kept->size(), std::size_t(2));
        QCOMPARE(*settledValue(priceProductCheckoutProvider()), 200.0);
        QVERIFY(!freshness.current());
        // Only the start is compared, because the text goes on with the time of the last good
        // reading.
        QVERIFY2(freshness.notCurrentText().startsWith(
                     QStringLiteral("Không cập nhật được · số liệu lúc ")),
                 qPrintable(freshness.notCurrentText()));
        // A 500 leaves the server reachable although the lines are out of date; the two markers
        // are independent.
        QCOMPARE(ServerConnection::instance().reachable(), !unreachable);

        // The server answers again: current, and the marker goes.
        billAnswer = FakeTransport::reply(200, billWith(1));
        productCheckoutProvider().refresh();
        QCOMPARE(settledValue(productCheckoutProvider())->size(), std::size_t(1));
        QVERIFY(freshness.current());
        QVERIFY(ServerConnection::instance().reachable());
    }

    // Another order's lines never stand in for the selected one's.
    void failedFirstReadingOfAnOrderIsAnError() {
        OpenOrderRefresh::setInterval(1h);
        selectAndShow(order41);
        billAnswer = FakeTransport::refused();
        homeProvider().changeOrderSelect(order7);
        // Order 7 has no earlier lines to keep, so the result is an error and the price is 0, not
        // the 200 of order 41. The freshness marker stays off because no old lines are being
        // shown.
        QVERIFY(!settledValue(productCheckoutProvider()));
        QVERIFY(billLinesFreshness().current());
        QCOMPARE(*settledValue(priceProductCheckoutProvider()), 0.0);
    }

    // While the server is away and no order is selected, the open orders are asked, so the
    // marker goes as soon as the server is back.
    void unreachableServerIsAskedAgain() {
        // No order is selected, so there is no bill to poll; the flag alone makes the refresh ask
        // for the open orders.
        ServerConnection::instance().setReachable(false);
        openOrderRefresh().setHomeShown(true);
        openOrderRefresh().setApplicationState(Qt::ApplicationActive);
        QTRY_VERIFY(ServerConnection::instance().reachable());
        QVERIFY(calls(ordersPath) >= 1);
        const int asked = calls(ordersPath);
        QTest::qWait(int(shortInterval.count()) * 4);
        QCOMPARE(calls(ordersPath), asked); // reachable: nothing more to ask
    }

    // An order is dropped when its bill is empty or not found and the list of open orders lacks it
    // too. Each row gives one form of the missing bill, and the list below is empty in all three
    // groups.
    void closedOrderLeavesTheSelection_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bill");
        QTest::newRow("paid: no data") << 200 << QByteArray(R"({"status":200})");
        QTest::newRow("gone: not found") << 404 << QByteArray("{}");
    }
    void closedOrderLeavesTheSelection() {
        QFETCH(int, status);
        QFETCH(QByteArray, bill);
        FakeDialogService dialogs;
        selectAndShow(order41);
        billAnswer = FakeTransport::reply(status, bill);
        ordersAnswer = FakeTransport::reply(
            200, R"({"status":200,"data":{"not_use":[],"using":[],"user_using":[]}})");
        QTRY_VERIFY(!homeProvider().state().orderSelect);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].message,
                 QStringLiteral("Đơn bàn B1,B2 đã đóng (đã thanh toán hoặc đã huỷ)"));
        // Four more intervals must not announce the same closed order again.
        QTest::qWait(int(shortInterval.count()) * 4);
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // An empty bill of an order the server still lists is no reason to drop it.
    void listedOrderStaysSelected() {
        FakeDialogService dialogs;
        selectAndShow(order41);
        billAnswer = FakeTransport::reply(200, R"({"status":200})");
        // Waiting for the list request makes sure the check has been made; otherwise the selection
        // could still be there merely because nothing had happened yet.
        QTRY_VERIFY(calls(ordersPath) >= 1);
        QTest::qWait(int(shortInterval.count()) * 4);
        QCOMPARE(homeProvider().state().orderSelect, std::optional(order41));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // When the list cannot be read, the order counts as open. That row uses order 7, which the
    // fixture lacks, so the result comes from the failed request and not from a match.
    void orderStillOpenBeforeSending_data() {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("listAnswers");
        QTest::addColumn<bool>("open");
        QTest::newRow("listed") << true << true << true;
        QTest::newRow("not listed") << false << true << false;
        QTest::newRow("list not to be had") << false << false << true;
    }
    void orderStillOpenBeforeSending() {
        QFETCH(bool, listed);
        QFETCH(bool, listAnswers);
        QFETCH(bool, open);
        const OrderModel order = listed ? order41 : order7;
        FakeDialogService dialogs;
        homeProvider().changeOrderSelect(order);
        if (!listAnswers)
            ordersAnswer = FakeTransport::refused();
        QCOMPARE(await(orderStillOpen(order)), open);
        // The check also acts on its result: a closed order leaves the selection and is announced
        // once, while an open one is left alone without a message.
        QCOMPARE(homeProvider().state().orderSelect.has_value(), open);
        QCOMPARE(dialogs.messages.size(), open ? 0 : 1);
        if (!open)
            QCOMPARE(dialogs.messages[0].message, closedOrderMessage(order));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestOpenOrderRefresh)

} // namespace test_open_order_refresh

#include "test_open_order_refresh.moc"
