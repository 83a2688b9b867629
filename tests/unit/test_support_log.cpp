/*
 * Checks the log that support staff read on the device: what gets in, what is masked, who may read
 * it and how large it grows. Messages arrive by two routes, failed server calls made through the
 * order client and ordinary Qt warnings, and the tests judge both by reading the file back. Each
 * test installs the log in a new temporary folder and uninstalls it afterwards, because the
 * message handling is global to the process. A fake transport stands in for the server, so the
 * answer to a call is fixed in advance.
 */
#include "configs/api_config.h"
#include "core/network/app_helper.h"
#include "core/network/order_client.h"
#include "core/network/rest_client.h"
#include "core/services/support_log.h"
#include "fake_transport.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QTemporaryDir>
#include <QtTest>

namespace test_support_log {

namespace {

// A server that answers a failure and, carelessly, secrets with it.
const QByteArray leakyAnswer =
    R"({"message":"Server Error","token":"s3cret-token","user":{"password":"hunter2"}})";

// Makes the smallest kitchen call, one dish on order 5. The id matters: the test looks for it in
// the logged record.
QCoro::Task<> sendDishes() {
    ProductModel dish;
    dish.id = 11;
    const OrderModel order{5, QStringLiteral("Bàn 5"), {}};
    const std::vector<ProductModel> dishes{dish};
    co_await OrderClient().processOrder(order, dishes, 45000.0);
}

// Uses the same order 5 as sendDishes, so one set of checks fits both calls. The other inputs are
// empty because the call is meant to fail, and just the record it leaves counts.
QCoro::Task<> pay() {
    const OrderModel order{5, QStringLiteral("Bàn 5"), {}};
    const rec::Json vouchersMade = rec::Json::array();
    const std::vector<IpOrderModel> printers;
    const std::vector<ProductCheckoutModel> lines;
    const std::vector<PolicyResultModel> vouchers;
    QByteArray body = paymentBody(std::nullopt, vouchersMade, printers, order, lines, vouchers);
    HttpHeaders noKey;
    co_await OrderClient().sendPayment(order, std::move(body), std::move(noKey));
}

} // namespace

// The support log on the device: what the action log would push, and the app's warnings.
class TestSupportLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        resetDevice();
        isAndroid = false; // no cloud: the device's own log is all there is
        folder = std::make_unique<QTemporaryDir>();
        // The nested folders do not exist in the new temporary directory, so install() has to
        // create the whole path.
        logFolder = folder->path() + QStringLiteral("/state/radavoz/zadirav-ave");
        QVERIFY(support_log::install(logFolder));
        // The test and the REST client share this transport, which lets a test set the answers
        // after the client already has it.
        rest = std::make_shared<FakeTransport>();
        restClient().setTransport(rest);
        ApiConfig::changeApi(QStringLiteral("http://10.0.0.2:8080/api"));
    }

    // Qt Test calls this after every test function, failed ones included, so an install never
    // outlives its test.
    void cleanup() { support_log::uninstall(); }

    void failedCallIsKeptWithSecretsMasked_data() {
        QTest::addColumn<bool>("payment");
        QTest::addColumn<QString>("api");
        QTest::newRow("sending to the kitchen") << false << "/v1/confirm-orders";
        QTest::newRow("payment") << true << "/v1/in-bill-tmp";
    }
    void failedCallIsKeptWithSecretsMasked() {
        QFETCH(bool, payment);
        QFETCH(QString, api);
        rest->answers = {FakeTransport::reply(500, leakyAnswer)};
        bool failed = false;
        // Runs the coroutine to its end before going on. The lambda captures by reference, which
        // works because it and the locals live until waitFor returns.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                if (payment)
                    co_await pay();
                else
                    co_await sendDishes();
            } catch (const std::exception&) {
                // The error must still reach the caller; logging it may not swallow it.
                failed = true;
            }
        }());
        QVERIFY(failed);

        const QString log = readLog();
        const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one line per failed call: neither lost nor logged twice on its way up.
        QCOMPARE(lines.size(), 1);
        const QString& line = lines[0];
        QVERIFY2(line.contains(QStringLiteral(" zadirav.actions: ")), qPrintable(line));
        // Keeps all text after the first colon and space, so any later ones inside the JSON stay
        // part of it.
        const rec::Json record = rec::parse(line.section(QStringLiteral(": "), 1, -1).toUtf8());
        QCOMPARE(QString::fromStdString(record["api"].get<std::string>()),
                 QStringLiteral("http://10.0.0.2:8080/api") + api);
        QCOMPARE(QString::fromStdString(record["error_message"].get<std::string>()),
                 QStringLiteral("Sự cố khi kết nối tới máy chủ"));
        QCOMPARE(QString::fromStdString(record["ip_config"].get<std::string>()),
                 QStringLiteral("http://10.0.0.2:8080/api"));
        QCOMPARE(record["response"][0].get<int>(), 500);
        QCOMPARE(record["order"]["id"].get<int>(), 5);
        // Searches the whole file rather than single fields, so a secret that leaked into any part
        // of the record is found.
        QVERIFY2(!log.contains(QStringLiteral("s3cret")) &&
                     !log.contains(QStringLiteral("hunter2")),
                 qPrintable(log));
        // The server's answer is kept as a string inside the JSON record, so its quotes appear
        // escaped. The key is still there and just its value is replaced, which shows masking
        // rather than dropping.
        QVERIFY(log.contains(QStringLiteral(R"(\"token\":\"***\")")));
    }

    void warningsAreKeptMaskedAndOnOneLine() {
        qDebug("debug chatter");
        qInfo("info chatter");
        qWarning(R"(bad answer {"password":"hunter2",)"
                 "\n"
                 R"("name":"x"})");
        const QStringList lines = readLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Three messages go in and one line comes out: debug and info are left out, and the line
        // break inside the warning must not split it. Otherwise a reader going line by line would
        // see half a message.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral(" warning default: bad answer ")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(QStringLiteral(R"("password":"***")")), qPrintable(lines[0]));
        QVERIFY(!lines[0].contains(QStringLiteral("hunter2")));
    }

    void onlyTheOwnerCanReadIt() {
        qWarning("something");
        const QFileInfo file(logFolder + QStringLiteral("/support.log"));
        // The mask drops the owner digit, which Qt reports beside the user digit on Unix, and
        // leaves user, group and others. Equality then means that group and others have no rights.
        QCOMPARE(file.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QFileInfo(logFolder).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }

    void rotatesAndStaysSmall() {
        const QString filler(1000, QLatin1Char('x'));
        // Each message is over 1000 bytes with its number, so this count writes roughly twice what
        // all kept files can hold. That forces rotation and pushes the first messages out.
        const qint64 lineCount = 2 * support_log::keptFiles * support_log::maxFileBytes / 1000;
        for (qint64 i = 0; i < lineCount; ++i)
            qWarning("%lld %s", i, qPrintable(filler));
        QDir dir(logFolder);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        // Sorted by name, the current file comes first and higher numbers are older. An exact
        // match also rules out a further file left behind by rotation.
        QCOMPARE(files, (QStringList{"support.log", "support.log.1", "support.log.2"}));
        for (const QString& name : files) {
            const QFileInfo info(dir.filePath(name));
            QVERIFY2(info.size() <= support_log::maxFileBytes, qPrintable(name));
            QCOMPARE(info.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        }
        // The newest message is in the current file, the oldest ones are gone.
        QVERIFY(readLog().contains(QString::number(lineCount - 1) + QLatin1Char(' ')));
        QFile oldest(dir.filePath(QStringLiteral("support.log.2")));
        QVERIFY(oldest.open(QIODevice::ReadOnly));
        // Message 0 would read "0 xxx...". The leading space in the pattern keeps numbers such as
        // 10 or 200 from matching.
        QVERIFY(!oldest.readLine().contains(" 0 xxx"));
    }

private:
    // Reads the current file only, not the rotated ones. If it cannot be opened the result is
    // empty, so the line count checks fail instead of passing by accident.
    QString readLog() const {
        QFile file(logFolder + QStringLiteral("/support.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    // Owns the directory on disk: replacing the pointer in init() deletes the previous test's
    // files.
    std::unique_ptr<QTemporaryDir> folder;
    QString logFolder;
    std::shared_ptr<FakeTransport> rest;
};

ZADIRAV_TEST_GUILESS_MAIN(TestSupportLog)

} // namespace test_support_log

#include "test_support_log.moc"
