/*
 * Checks how the app decides whether its server can be reached, and what it does with the verdict.
 * checkNetwork takes host and port from the configured base URL and hands them to the installed
 * Pinger; checkLocalNetwork then starts the action or shows a message. Most cases use fake
 * pingers, while a few use the system pinger or tcpConnects on this machine. Pinger, base URL,
 * event hook and timeout are global: init() renews the pinger and clears the hook, cases set the
 * URL they need, and pingOrConnect puts the timeout back itself.
 */
#include "closed_port.h"
#include "configs/api_config.h"
#include "core/services/local_network_service.h"
#include "core/services/ping_or_connect.h"
#include "core/services/tcp_connect.h"
#include "fake_dialog_service.h"
#include "fixed_pinger.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/dialogs/app_check.h"

#include <QCoroSignal>

#include <QTcpServer>
#include <QtTest>

namespace test_reachability {

using namespace std::chrono_literals;

namespace {

// Answers at once with a preset value and keeps each target, so a test can also prove that nothing
// was pinged.
class RecordingPinger : public Pinger {
public:
    bool answer = true;
    QList<PingTarget> pinged;
    // The target is taken by value, so the coroutine frame holds its own copy.
    QCoro::Task<bool> ping(PingTarget target) override {
        pinged.append(target);
        co_return answer;
    }
};

// An echo whose answer comes only when the test releases it: until then the check cannot have
// heard from it.
class HeldPinger : public QObject, public Pinger {
    Q_OBJECT
public:
    // Turns true only after the release, so a test can tell whether the check ended without this
    // echo.
    bool answered = false;
    QCoro::Task<bool> ping(PingTarget) override {
        // Only an emission that comes after this point wakes the coroutine; an earlier one would
        // be missed.
        co_await qCoro(this, &HeldPinger::released);
        answered = true;
        // The held echo ends in a no, so a positive verdict has to come from the connection.
        co_return false;
    }
signals:
    void released();
};

bool check() {
    bool ok = false;
    QCoro::waitFor([&]() -> QCoro::Task<> { ok = co_await LocalNetworkService::checkNetwork(); }());
    return ok;
}

// Holding the shared pointer here keeps the pinger alive until its coroutine is done.
bool ping(std::shared_ptr<Pinger> pinger, PingTarget target) {
    bool ok = false;
    QCoro::waitFor([&]() -> QCoro::Task<> { ok = co_await pinger->ping(target); }());
    return ok;
}

// The general message; the login variant for a silent host adds the tried address on a second
// line.
const QString networkMessage =
    QStringLiteral("Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại");

} // namespace

class TestReachability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        pinger = std::make_shared<RecordingPinger>();
        LocalNetworkService::setPinger(pinger);
        dialogs = std::make_unique<FakeDialogService>();
        // A hook left from an earlier case captures that case's locals by reference, so it must
        // not be called again.
        checkLocalNetworkEventHook() = nullptr;
    }
    void cleanupTestCase() {
        LocalNetworkService::setPinger(nullptr);
        dialogs.reset();
    }

    void hostTakenFromTheBaseUrl_data() {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("host"); // empty: fails without pinging
        QTest::addColumn<int>("port");
        QTest::newRow("numeric host and path") << "http://192.168.1.10/api"
                                               << "192.168.1.10" << 80;
        // The port stays out of the host text and is passed on beside it.
        QTest::newRow("port is not pinged") << "http://192.168.1.10:8080/api"
                                            << "192.168.1.10" << 8080;
        QTest::newRow("host name") << "http://pos.quan.vn/"
                                   << "pos.quan.vn" << 80;
        QTest::newRow("https like http") << "https://pos.quan.vn:8443/v"
                                         << "pos.quan.vn" << 8443;
        // Without an explicit port the scheme decides: 443 here, 80 for http.
        QTest::newRow("https default port") << "https://pos.quan.vn/"
                                            << "pos.quan.vn" << 443;
        // The brackets belong to the URL syntax and are not part of the host.
        QTest::newRow("IPv6 literal") << "http://[::1]:9000/api"
                                      << "::1" << 9000;
        // A slash is required after the host or port. This address fails without a ping, although
        // the same host followed by /api passes.
        QTest::newRow("ends after host") << "http://192.168.1.10"
                                         << "" << 0;
        QTest::newRow("ends after port") << "http://192.168.1.10:8080"
                                         << "" << 0;
        QTest::newRow("no scheme") << "192.168.1.10/api"
                                   << "" << 0;
        QTest::newRow("other scheme") << "ftp://192.168.1.10/api"
                                      << "" << 0;
        QTest::newRow("empty host") << "http:///api"
                                    << "" << 0;
        QTest::newRow("nothing configured") << ""
                                            << "" << 0;
    }
    void hostTakenFromTheBaseUrl() {
        QFETCH(QString, baseUrl);
        QFETCH(QString, host);
        QFETCH(int, port);
        ApiConfig::changeApi(baseUrl);
        // The pinger says yes by default, so a negative result means the URL itself was turned
        // down.
        const bool ok = check();
        if (host.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY(pinger->pinged.isEmpty());
        } else {
            QVERIFY(ok);
            QCOMPARE(pinger->pinged.size(), 1);
            QCOMPARE(pinger->pinged[0].host, host);
            QCOMPARE(pinger->pinged[0].port, quint16(port));
        }
    }

    void unansweredPingFailsTheCheck() {
        ApiConfig::changeApi(QStringLiteral("http://10.1.2.3/api"));
        // The address is well formed, so the pinger's no is the only cause of failure.
        pinger->answer = false;
        QVERIFY(!check());
    }

    void checkLocalNetworkStartsTheActionOrShowsTheMessage_data() {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("screenClosed");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("message");
        QTest::newRow("host answers") << true << false << true << false;
        QTest::newRow("host silent") << false << false << false << true;
        // Once the screen is gone, neither the action runs nor a message appears, whatever the
        // host answered.
        QTest::newRow("screen closed, host silent") << false << true << false << false;
        QTest::newRow("screen closed, host answers") << true << true << false << false;
    }
    void checkLocalNetworkStartsTheActionOrShowsTheMessage() {
        QFETCH(bool, answers);
        QFETCH(bool, screenClosed);
        QFETCH(bool, started);
        QFETCH(bool, message);
        ApiConfig::changeApi(QStringLiteral("http://10.1.2.3/api"));
        pinger->answer = answers;
        // A plain pointer, because the hook may delete the screen in the middle of the check;
        // otherwise it is deleted after the wait.
        auto* screen = new QObject;
        QStringList steps;
        checkLocalNetworkEventHook() = [&](bool checking) {
            steps << (checking ? QStringLiteral("checking") : QStringLiteral("normal"));
            // The hook is called with false when the check has ended, so the screen disappears
            // after the answer but before anything is done with it.
            if (!checking && screenClosed)
                delete screen;
        };
        QCoro::waitFor(checkLocalNetwork([&] { steps << QStringLiteral("action"); }, screen));
        if (!screenClosed)
            delete screen;

        // Both hook calls are expected even if the screen closes, and the action may come only
        // after the second.
        QStringList expected{QStringLiteral("checking"), QStringLiteral("normal")};
        if (started)
            expected << QStringLiteral("action");
        QCOMPARE(steps, expected);
        QCOMPARE(shownMessages(), message ? QStringList{networkMessage} : QStringList{});
    }

    void malformedBaseUrlShowsTheMessage() {
        // There is no scheme, so this fails although the pinger would have said yes.
        ApiConfig::changeApi(QStringLiteral("192.168.1.10"));
        QObject screen;
        bool started = false;
        QCoro::waitFor(checkLocalNetwork([&] { started = true; }, &screen));
        QVERIFY(!started);
        QCOMPARE(shownMessages(), QStringList{networkMessage});
    }

    void failedCheckMessage_data() {
        QTest::addColumn<QString>("baseUrl");
        // With true the message goes into the address: none set, one that cannot be used, or the
        // one that was tried. With false only the general text appears.
        QTest::addColumn<bool>("nameAddress");
        QTest::addColumn<QString>("message");
        QTest::newRow("other screens") << "http://10.1.2.3/api" << false << networkMessage;
        QTest::newRow("login: host silent")
            << "http://10.1.2.3:8080/api" << true
            << networkMessage + QStringLiteral("\nMáy chủ đã thử: http://10.1.2.3:8080/api");
        QTest::newRow("login: nothing set up")
            << "" << true
            << QStringLiteral("Thiết bị chưa được thiết lập địa chỉ máy chủ, vui lòng vào Thiết "
                              "lập để nhập địa chỉ");
        QTest::newRow("login: address that cannot be checked")
            << "not a url at all" << true
            << QStringLiteral("Địa chỉ máy chủ không hợp lệ: not a url at all\nVui lòng vào "
                              "Thiết lập để sửa lại");
    }
    void failedCheckMessage() {
        QFETCH(QString, baseUrl);
        QFETCH(bool, nameAddress);
        QFETCH(QString, message);
        ApiConfig::changeApi(baseUrl);
        // Matters just for the rows with a usable address; the others fail before any ping.
        pinger->answer = false;
        QObject screen;
        QCoro::waitFor(checkLocalNetwork([] {}, &screen, nameAddress));
        QCOMPARE(shownMessages(), QStringList{message});
    }

    // The system pinger on this machine.
    void realPingOfLoopbackSucceeds() {
        QTcpServer server; // answers the connection where ICMP is not permitted
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QVERIFY(ping(systemPinger(), {QStringLiteral("127.0.0.1"), server.serverPort()}));
        // The same listener, but reached through a name that has to be resolved first.
        QVERIFY(ping(systemPinger(), {QStringLiteral("localhost"), server.serverPort()}));
    }

    void realPingOfUnresolvableNameFails() {
        // A name the resolver refuses by itself: the test never asks the network's DNS.
        QVERIFY(!ping(systemPinger(), {QString(), 80}));
    }

    void tcpStandInNeedsAListener() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // Noted while the server listens, because serverPort() returns 0 once it is closed.
        const int open = server.serverPort();
        bool reached = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            // A local of the coroutine lives in its frame, so it stays valid across the co_await.
            const QString host = QStringLiteral("127.0.0.1");
            reached = co_await tcpConnects(host, open, 2s);
        }());
        QVERIFY(reached);
        server.close();
        QCoro::waitFor([&]() -> QCoro::Task<> {
            const QString host = QStringLiteral("127.0.0.1");
            reached = co_await tcpConnects(host, open, 2s);
        }());
        // reached was still true from the first attempt, so the second one must have set it to
        // false.
        QVERIFY(!reached);
    }

    // The echo raced with a connection to the server's port, as a firewall may leave them.
    void pingOrConnect_data() {
        QTest::addColumn<QString>("echo"); // "answers", "dropped" (a quick no), "silent"
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("pings dropped, server listens") << "silent" << true << true;
        QTest::newRow("pings refused, server listens") << "dropped" << true << true;
        // A quick no from the echo does not decide by itself: the server is unreachable only when
        // the connection has failed too.
        QTest::newRow("pings dropped, port closed") << "dropped" << false << false;
        // One yes is enough, so the refused connection does not count against the host.
        QTest::newRow("ping answers, port closed") << "answers" << false << true;
        QTest::newRow("no answer at all: the wait ends it") << "silent" << false << false;
    }
    void pingOrConnect() {
        QFETCH(QString, echo);
        QFETCH(bool, listening);
        QFETCH(bool, reachable);
        QTcpServer server;
        int port = 0;
        if (listening) {
            QVERIFY(server.listen(QHostAddress::LocalHost, 0));
            port = server.serverPort();
        } else {
            port = closedPort();
        }
        // Both pingers are created in every row, though just one is used, so the checks at the end
        // can look at either.
        auto held = std::make_shared<HeldPinger>();
        auto fixed = std::make_shared<FixedPinger>();
        fixed->reachable = echo == QStringLiteral("answers");
        std::shared_ptr<Pinger> inner = echo == QStringLiteral("silent")
                                            ? std::shared_ptr<Pinger>(held)
                                            : std::shared_ptr<Pinger>(fixed);
        // Only the row where nothing answers waits for it.
        const auto savedTimeout = Pinger::timeout;
        if (!listening && echo == QStringLiteral("silent"))
            Pinger::timeout = 100ms;
        // The wrapper runs the chosen echo alongside its own connection attempt to the port in the
        // base URL.
        LocalNetworkService::setPinger(std::make_shared<PingOrConnect>(inner));
        ApiConfig::changeApi(QStringLiteral("http://127.0.0.1:%1/api").arg(port));

        const bool ok = check();
        // Put back before the checks below, since a failing one returns at once and would leave
        // the short timeout for later cases.
        Pinger::timeout = savedTimeout;
        // Decided before the echo could say anything: no waiting out its two seconds.
        QVERIFY(!held->answered);
        // Lets an echo that is still suspended run to its end; when none is waiting, the signal
        // does nothing.
        emit held->released();
        QCOMPARE(ok, reachable);
        // The silent row goes to the held pinger, so the fixed one is not asked; in the other rows
        // it is asked exactly once.
        QCOMPARE(fixed->pings, echo == QStringLiteral("silent") ? 0 : 1);
    }

private:
    // Comparing the whole list also catches a message shown twice.
    QStringList shownMessages() const {
        QStringList out;
        for (const auto& m : dialogs->messages)
            out << m.message;
        return out;
    }

    // The same object that init() installs, kept here to set its answer and read its targets.
    std::shared_ptr<RecordingPinger> pinger;
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_GUILESS_MAIN(TestReachability)

} // namespace test_reachability

#include "test_reachability.moc"
