/*
 * Checks LocalNetworkService::checkPrinter against real sockets on the loopback address: a
 * listener that accepts, a port that refuses, unusable addresses and ports, and a listener that
 * stays silent. check() blocks until the coroutine ends, but QCoro::waitFor keeps an event loop
 * running, so a QTcpServer in the same thread can accept meanwhile. The timeout is a static shared
 * by the cases, which is why cleanup() sets it back after each one, failed or not.
 */
#include "core/services/local_network_service.h"
#include "core/services/printer_check.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_printer_check {

using namespace std::chrono_literals;

namespace {

bool check(const QString& address, int port) {
    bool result = false;
    // The lambda's captures live in the closure, a temporary that lasts until the full expression
    // ends. Calling it inside the waitFor argument therefore keeps result reachable for the whole
    // run.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        result = co_await LocalNetworkService::checkPrinter(address, port);
    }());
    return result;
}

int closedPort() {
    QTcpServer server;
    // Port 0 lets the system pick a free port.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when the server goes
}

// A printer that neither accepts nor refuses: a listening socket whose queue is full, so the
// kernel drops further connection requests and the caller only sees silence.
struct SilentPrinter {
    int fd = -1;
    int port = 0;
    QList<QTcpSocket*> fillers;

    SilentPrinter() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-filled, so sin_port stays 0 and the bind leaves the choice of port to the kernel.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 0);
        // Reads back the port the kernel chose; it comes in network byte order, hence ntohs below.
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Nothing ever accepts on fd, so these connections stay in the queue and take up its room.
        for (int i = 0; i < 4; ++i) {
            auto* socket = new QTcpSocket;
            socket->connectToHost(QHostAddress::LocalHost, quint16(port));
            // The result is ignored on purpose, as later fillers may get no answer. Each then
            // waits out its 200 ms, at most 800 ms in all.
            socket->waitForConnected(200);
            fillers.append(socket);
        }
    }
    // The fillers have no parent object, so they are deleted here.
    ~SilentPrinter() {
        qDeleteAll(fillers);
        ::close(fd);
    }
};

} // namespace

class TestPrinterCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void cleanup() { PrinterCheck::connectTimeout = 3s; }

    void listeningPrinterAnswers_data() {
        QTest::addColumn<QByteArray>("greeting"); // what the printer sends on a connection
        QTest::addColumn<bool>("hangsUp");        // and whether it closes at once
        QTest::newRow("quiet") << QByteArray() << false;
        // The length is passed because the bytes contain a zero, where the constructor would
        // otherwise stop.
        QTest::newRow("greets with garbage") << QByteArray("\xff\x00\x1b@garbage", 12) << false;
        QTest::newRow("hangs up at once") << QByteArray("\x1b@", 2) << true;
    }
    void listeningPrinterAnswers() {
        QFETCH(QByteArray, greeting);
        QFETCH(bool, hangsUp);
        QTcpServer printer;
        QVERIFY(printer.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> accepted;
        connect(&printer, &QTcpServer::newConnection, &printer, [&] {
            // The socket stays a child of the server, which deletes it; the list only keeps
            // pointers.
            QTcpSocket* socket = printer.nextPendingConnection();
            accepted.append(socket);
            socket->write(greeting);
            if (hangsUp)
                socket->disconnectFromHost();
        });
        QVERIFY(check(QStringLiteral("127.0.0.1"), printer.serverPort()));
        // One connection, made and closed again at once: nothing is printed.
        QTRY_COMPARE(accepted.size(), 1);
        QTcpSocket* socket = accepted[0];
        // waitForDisconnected() returns false on a socket that is already closed, so it is called
        // only while still connected.
        if (socket->state() == QAbstractSocket::ConnectedState)
            QVERIFY(socket->waitForDisconnected(1000));
        QCOMPARE(socket->readAll(), QByteArray());
        // Counted again after the wait, to catch a second connection that came late.
        QCOMPARE(accepted.size(), 1);
    }

    void unreachablePrinters_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("refused") << QStringLiteral("127.0.0.1") << closedPort();
        QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << 0;
        // Above the limit of 65535; cut down to 16 bits it would turn into 4464, a different port.
        QTest::newRow("port out of range") << QStringLiteral("127.0.0.1") << 70000;
        QTest::newRow("not an address") << QStringLiteral("máy in bếp") << 9100;
        QTest::newRow("empty address") << QString() << 9100;
    }
    void unreachablePrinters() {
        QFETCH(QString, address);
        QFETCH(int, port);
        PrinterCheck::connectTimeout = 500ms;
        QVERIFY(!check(address, port));
    }

    void silentPrinterIsGivenUpAfterTheTimeout() {
        SilentPrinter printer;
        PrinterCheck::connectTimeout = 150ms;
        QElapsedTimer elapsed;
        // Started after the printer is set up, so the time its fillers took is not counted.
        elapsed.start();
        QVERIFY(!check(QStringLiteral("127.0.0.1"), printer.port));
        // The bound is below the 150 ms timeout to allow for coarse timers, yet high enough to
        // show that the check waited and was not refused.
        QVERIFY(elapsed.elapsed() >= 100);
        // Given up by the check itself, long before the system's own connect time-out (minutes).
        QVERIFY(elapsed.elapsed() < 10000);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestPrinterCheck)

} // namespace test_printer_check

#include "test_printer_check.moc"
