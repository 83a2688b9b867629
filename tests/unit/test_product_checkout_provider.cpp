/*
 * Checks the bill lines fetched for the selected order and the price added up from them. The order
 * chosen through homeProvider() decides what productCheckoutProvider() asks the server for, and
 * priceProductCheckoutProvider() sums the line totals. A FakeTransport in the REST client gives
 * the answers and records the calls, so URLs can be checked as well. init() installs a new one
 * before each case, and each case sets its handler before it selects an order.
 */
#include "configs/api_config.h"
#include "core/network/rest_client.h"
#include "fake_transport.h"
#include "fixture.h"
#include "settled_value.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"

#include <QtTest>

namespace test_product_checkout_provider {

namespace {

const OrderModel order41{41, QStringLiteral("B1"), QStringLiteral("DH-041")};
const OrderModel order42{42, QStringLiteral("B2"), QStringLiteral("DH-042")};

// Settles the lines first, because the price is computed from them. The dereference relies on the
// price having a value even when the lines failed.
double settledPrice() {
    settledValue(productCheckoutProvider());
    return *settledValue(priceProductCheckoutProvider());
}

} // namespace

class TestProductCheckoutProvider : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeTransport> rest;

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        resetDevice();
        rest = std::make_shared<FakeTransport>();
        // The test keeps its own pointer to the transport, to set the handler and read the calls.
        restClient().setTransport(rest);
        ApiConfig::changeApi(QStringLiteral("http://server"));
    }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void totalIsTheSumOfLineTotals() {
        rest->handler = [](const HttpRequest&) {
            return HttpResponse{200, readFixture("product_checkout.json"), {}};
        };
        homeProvider().changeOrderSelect(order41);
        const auto lines = settledValue(productCheckoutProvider());
        QCOMPARE(lines->size(), std::size_t(2));
        QCOMPARE(settledPrice(), 165.0); // 120 + 45, whatever the quantities, tax or cancels
        QCOMPARE(rest->calls.last().url,
                 QStringLiteral("http://server/v1/orders-for-table?order_id=41"));

        // Another order selected: its own lines are fetched.
        homeProvider().changeOrderSelect(order42);
        settledValue(productCheckoutProvider());
        // The fake returns the same two lines whatever is asked, so only the recorded URL shows
        // that the new order was fetched.
        QCOMPARE(rest->calls.last().url,
                 QStringLiteral("http://server/v1/orders-for-table?order_id=42"));
    }

    void missingOrFailedLines_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        // An answer without data is a bill with no lines, whereas the empty list in the next row
        // is an error.
        QTest::newRow("no data: no lines")
            << true << 200 << QByteArray(R"({"status":200})") << false;
        QTest::newRow("empty data")
            << true << 200 << QByteArray(R"({"status":200,"data":[]})") << true;
        QTest::newRow("server error") << true << 500 << QByteArray("{}") << true;
        // The body is the one from the first row, so the failure comes from the missing selection
        // alone.
        QTest::newRow("no order selected")
            << false << 200 << QByteArray(R"({"status":200})") << true;
    }
    void missingOrFailedLines() {
        QFETCH(bool, selected);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        // Captured by value, since the transport keeps the handler after this slot's locals are
        // gone.
        rest->handler = [=](const HttpRequest&) { return HttpResponse{status, body, {}}; };
        if (selected)
            homeProvider().changeOrderSelect(order41);
        auto& lines = productCheckoutProvider();
        // Asks for a new run with this row's handler, as a value may already be there from
        // earlier.
        lines.refresh();
        const auto value = settledValue(lines);
        QCOMPARE(lines.hasError(), fails);
        if (!fails)
            QVERIFY(value->empty());
        // The price is 0 for a failure as well as for an empty bill; only hasError() tells them
        // apart.
        QCOMPARE(settledPrice(), 0.0);
        if (!selected)
            QVERIFY(rest->calls.isEmpty());
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestProductCheckoutProvider)

} // namespace test_product_checkout_provider

#include "test_product_checkout_provider.moc"
