/*
 * Checks standardRetry on top of the shared REST client: which failures are tried again, how
 * often, and how long it waits in between. A FakeTransport supplies the answers, and the sleeper
 * and random source of RetryPolicy are replaced, so the waits are recorded instead of spent and
 * the random spread is known. Those replacements are global and the sleeper points into this
 * object, so cleanup() restores the defaults after each test. Only a network failure is repeated;
 * a response of whatever status, or another exception, ends the retrying at once.
 */
#include "core/network/app_exception.h"
#include "core/network/rest_client.h"
#include "core/network/standard_retry.h"
#include "fake_transport.h"
#include "request_outcome.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_rest_retry {

using namespace std::chrono_literals;

namespace {

// Takes a function and not a finished task, since a task stands for one request: each attempt
// calls the function again to start a new one.
RequestOutcome runRetried(std::function<QCoro::Task<HttpResponse>()> request) {
    return runRequest([&] { return standardRetry(request); });
}

} // namespace

class TestRestRetry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        transport = std::make_shared<FakeTransport>();
        restClient().setTransport(transport);
        waits.clear();
        // Notes the wait and returns immediately. It captures this, so it must not stay installed
        // once the object is gone.
        RetryPolicy::sleeper() = [this](std::chrono::milliseconds wait) -> QCoro::Task<> {
            waits << wait.count();
            co_return;
        };
    }
    void cleanup() { RetryPolicy::restoreDefaults(); }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void waitGrowsWithRandomSpread_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<QList<qint64>>("expected");
        // The expected values fit a middle wait of 400 ms that doubles each time, spread by a
        // quarter either way: 300 to 500 ms, then 600 to 1000 ms.
        QTest::newRow("lowest") << 0.0 << QList<qint64>{300, 600};
        QTest::newRow("middle") << 0.5 << QList<qint64>{400, 800};
        QTest::newRow("highest") << 0.9999 << QList<qint64>{500, 1000};
    }
    void waitGrowsWithRandomSpread() {
        QFETCH(double, r);
        QFETCH(QList<qint64>, expected);
        RetryPolicy::randomSource() = [r] { return r; };
        // Three refusals use up all three attempts, with two waits between them and none after the
        // last; the last failure is then passed on.
        transport->answers = {FakeTransport::refused(), FakeTransport::refused(),
                              FakeTransport::refused()};
        const RequestOutcome outcome =
            runRetried([] { return restClient().get(QStringLiteral("http://h/a")); });
        QCOMPARE(transport->calls.size(), 3);
        QVERIFY(outcome.networkError);
        QCOMPARE(outcome.error, QStringLiteral("Connection refused"));
        QCOMPARE(waits, expected);
        const qint64 total = waits[0] + waits[1];
        QVERIFY(total >= 900 && total <= 1500);
    }

    void waitIsCappedAtThirtySeconds() {
        QCOMPARE(RetryPolicy::delayFor(1, 0.0).count(), 300);
        // Doubling 400 ms nine times would give 204800 ms, so the cap of 30000 ms applies.
        QCOMPARE(RetryPolicy::delayFor(10, 0.5).count(), 30000);
    }

    void succeedsOnALaterAttempt() {
        transport->answers = {FakeTransport::refused(), FakeTransport::reply(200, "{}")};
        const RequestOutcome outcome =
            runRetried([] { return restClient().get(QStringLiteral("http://h/a")); });
        QCOMPARE(outcome.status(), 200);
        QCOMPARE(transport->calls.size(), 2);
        QCOMPARE(waits.size(), 1);
    }

    void anAnswerEndsTheRetrying_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("forbidden") << 403;
    }
    void anAnswerEndsTheRetrying() {
        QFETCH(int, status);
        transport->answers = {FakeTransport::reply(status)};
        const RequestOutcome outcome =
            runRetried([] { return restClient().get(QStringLiteral("http://h/a")); });
        QCOMPARE(outcome.status(), status);
        QCOMPARE(transport->calls.size(), 1);
        QVERIFY(waits.isEmpty());
    }

    // The client turns a timeout into a 408 response, which counts as an answer. The request may
    // still be running at the server, and a retry would send it again.
    void timeOutIsNotRetried() {
        restClient().setTimeout(20ms);
        transport->answers = {FakeTransport::hang()};
        const RequestOutcome outcome =
            runRetried([] { return restClient().get(QStringLiteral("http://h/a")); });
        // init() here does not reset the limit, so it is put back before the comparisons, which
        // return on failure.
        restClient().setTimeout(RestClient::defaultTimeout);
        QCOMPARE(outcome.status(), 408);
        QCOMPARE(transport->calls.size(), 1);
        QVERIFY(waits.isEmpty());
    }

    void otherFailuresPassAtOnce() {
        int attempts = 0;
        const RequestOutcome programError = runRetried([&]() -> QCoro::Task<HttpResponse> {
            ++attempts;
            throw std::logic_error("bug");
            // Never reached, but the co_return makes the lambda a coroutine, so the exception
            // travels through the task as it would from a real request.
            co_return HttpResponse{};
        });
        QCOMPARE(attempts, 1);
        QCOMPARE(programError.error, QStringLiteral("bug"));
        QVERIFY(!programError.networkError);

        const RequestOutcome appError = runRetried([&]() -> QCoro::Task<HttpResponse> {
            ++attempts;
            throw AppException::fromStatusCode(404);
            co_return HttpResponse{};
        });
        // The counter runs on from the first part: one more attempt, not two.
        QCOMPARE(attempts, 2);
        QCOMPARE(appError.error, QStringLiteral("Không có dữ liệu"));
        QVERIFY(waits.isEmpty());
    }

private:
    std::shared_ptr<FakeTransport> transport;
    // The waits asked for in the current test, in milliseconds and in order.
    QList<qint64> waits;
};

ZADIRAV_TEST_GUILESS_MAIN(TestRestRetry)

} // namespace test_rest_retry

#include "test_rest_retry.moc"
