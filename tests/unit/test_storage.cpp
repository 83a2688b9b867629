/*
 * Checks the key and value store on disk from both sides: through the app's own provider, and
 * through a second SQLite connection that bypasses it. The second connection seeds values the
 * provider would not write and reads back the exact SQL type of what it did write. Each test
 * begins with that connection removed and the device reset, so no rows carry over. One test needs
 * a process that dies without any cleanup, so the program starts itself again with a special flag,
 * and main() picks the role before Qt Test is involved.
 */
#include "core/storages/local_storage.h"
#include "test_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

// Given by persistsThroughSigkill and recognised by main(), so both sides share this one constant.
const char* const writeAndKillFlag = "--write-and-kill";

// The child process of persistsThroughSigkill: stores a token, then dies the hard way.
int writeAndKill(int argc, char* argv[]) {
    // Expects argv[2] to be the database path and argv[3] the token. main() has checked that there
    // are four arguments.
    QCoreApplication app(argc, argv);
    LocalStorage::setDatabasePath(QString::fromLocal8Bit(argv[2]));
    localStorageProvider().setToken(QString::fromLocal8Bit(argv[3]));
    // SIGKILL cannot be caught, so no destructor or exit handler runs and nothing gets a chance to
    // flush or close the database. The token survives only if setToken had already handed it to
    // the file.
    std::raise(SIGKILL);
    return 0;
}

// Support staff and tests read and seed the table directly, so the tests do too.
QSqlDatabase raw() {
    // A connection name of its own keeps this apart from the default connection. It is created on
    // first use and found again by name later. The path is read afresh on each call, because tests
    // can change it.
    const QString name = QStringLiteral("raw");
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(LocalStorage::databasePath());
    db.open();
    return db;
}

void seed(const QString& key, const QVariant& value) {
    // The insert below needs the table to exist, and a read through the provider is enough to
    // create it.
    localStorageProvider().getToken(); // creates the table
    QSqlQuery query(raw());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO preferences(key, value) VALUES(?, ?)"));
    query.addBindValue(key);
    // The variant's type decides the SQL type: a qint64 is bound as an integer and a QString as
    // text. Callers rely on this to store 2 and "2" as different values.
    query.addBindValue(value);
    QVERIFY(query.exec());
}

// The stored SQL type and value of a key, e.g. "integer:2"; "" when absent.
QString stored(const QString& key) {
    QSqlQuery query(raw());
    // typeof() is asked of SQLite itself, because converting the value to a string would hide the
    // difference between integer 2 and text "2".
    query.prepare(QStringLiteral("SELECT typeof(value), value FROM preferences WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    // Empty text gives "text:" and SQL NULL gives "null:", so the two stay distinguishable, and
    // both differ from the empty string returned for an absent key.
    return query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
}

int mode(const QString& path) {
    struct stat info {};
    // On failure the result is -1, which no real mode can equal, so a missing file fails the
    // comparison.
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type bits: a regular file with st_mode 0100600 gives 0600.
    return int(info.st_mode & 0777);
}

// Builds the same record on each call, so a test can store one copy and compare what it reads with
// another. The accented name also takes non-ASCII text through the round trip.
LoginRepository sampleLogin() {
    LoginRepository login;
    login.status = 200;
    login.token = QStringLiteral("abc");
    RestaurantModel restaurant;
    restaurant.id = 7;
    restaurant.name = QStringLiteral("Nhà hàng Sen");
    login.restaurant = restaurant;
    login.waiterId = 12;
    return login;
}

using Read = std::function<void()>;

} // namespace

// Lets a function travel through a test data table as a column and come back out with QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Read)

class TestStorage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        // The raw connection goes first, so that it is not left open on the old store during the
        // reset and the next raw() call opens a new one.
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        resetDevice();
    }
    // Leaves the device as a test would find it, rather than holding the last test's data.
    void cleanupTestCase() { init(); }

    void freshInstallDefaults() {
        QCOMPARE(localStorageProvider().getToken(), QString());
        QVERIFY(!localStorageProvider().getDataLogin());
        QCOMPARE(localStorageProvider().getApiUrl(), QString());
        QCOMPARE(localStorageProvider().getStyle(), 1);
        QCOMPARE(localStorageProvider().getEnableOrderOnline(), false);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 0);
        QVERIFY(!localStorageProvider().getDeviceId());
        for (const char* key : {LocalStorage::productsSelectingKey, LocalStorage::orderTime,
                                LocalStorage::policyForCheckout})
            QCOMPARE(localStorageProvider().getListText(key), QStringLiteral("[]"));
        // Reading writes nothing.
        QSqlQuery count(raw());
        // Runs after all the getters above, so a getter that saved its default would show up here
        // as a row.
        QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM preferences")) && count.next());
        QCOMPARE(count.value(0).toInt(), 0);
    }

    void keysAndStoredTypes() {
        localStorageProvider().setToken(QStringLiteral("t0k"));
        localStorageProvider().setDataLogin(sampleLogin());
        localStorageProvider().setApiUrl(QStringLiteral("http://10.0.0.5:8080"));
        localStorageProvider().changeStyle(2);
        localStorageProvider().setEnableOrderOnline(true);
        localStorageProvider().setTypeOrderWaiter(1);
        localStorageProvider().setDeviceId(42);

        // From here the rows are checked by literal key name and SQL type, since readers outside
        // the app depend on both. A round trip through the provider alone would still pass if a
        // key were renamed.
        QCOMPARE(stored(QStringLiteral("token")), QStringLiteral("text:t0k"));
        QVERIFY(stored(QStringLiteral("data_login")).startsWith(QStringLiteral("text:{")));
        QCOMPARE(stored(QStringLiteral("api_url_config")),
                 QStringLiteral("text:http://10.0.0.5:8080"));
        QCOMPARE(stored(QStringLiteral("app_style")), QStringLiteral("integer:2"));
        // SQLite has no boolean type, so true is expected as integer 1.
        QCOMPARE(stored(QStringLiteral("enable_order_online")), QStringLiteral("integer:1"));
        QCOMPARE(stored(QStringLiteral("type_order_waiter")), QStringLiteral("integer:1"));
        QCOMPARE(stored(QStringLiteral("device_id")), QStringLiteral("integer:42"));

        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("t0k"));
        QCOMPARE(localStorageProvider().getDataLogin(), std::optional(sampleLogin()));
        QCOMPARE(localStorageProvider().getApiUrl(), QStringLiteral("http://10.0.0.5:8080"));
        QCOMPARE(localStorageProvider().getStyle(), 2);
        QCOMPARE(localStorageProvider().getEnableOrderOnline(), true);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 1);
        QCOMPARE(localStorageProvider().getDeviceId(), std::optional(42));
    }

    void logoutKeepsTheLoginRecord() {
        localStorageProvider().setToken(QStringLiteral("t0k"));
        localStorageProvider().setDataLogin(sampleLogin());
        // Logging out is storing an empty token; there is no separate removal. The login record
        // has to stay as it was.
        localStorageProvider().setToken(QString());
        QCOMPARE(localStorageProvider().getToken(), QString());
        // Empty text, as readers outside the app expect, never SQL NULL.
        QCOMPARE(stored(QStringLiteral("token")), QStringLiteral("text:"));
        QCOMPARE(localStorageProvider().getDataLogin(), std::optional(sampleLogin()));
    }

    void seededValuesAreRead() {
        // Written past the setters, so the getters must cope with rows that the app did not create
        // itself.
        seed(QStringLiteral("app_style"), qint64(2));
        seed(QStringLiteral("enable_order_online"), qint64(1));
        seed(QStringLiteral("order_time"), QStringLiteral("[{\"x\":1}]"));
        QCOMPARE(localStorageProvider().getStyle(), 2);
        QCOMPARE(localStorageProvider().getEnableOrderOnline(), true);
        QCOMPARE(localStorageProvider().getListText(LocalStorage::orderTime),
                 QStringLiteral("[{\"x\":1}]"));
    }

    // Each row pairs a damaged value with the getter that must refuse it. The damage is of three
    // kinds: broken or misshapen JSON, a wrong SQL type, and a number of the right type that is
    // out of range, such as 2 for a switch.
    void damagedValueFailsAndStays_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Read>("read");
        QTest::newRow("login not JSON") << "data_login" << QVariant(QStringLiteral("{\"token\": "))
                                        << Read([] { localStorageProvider().getDataLogin(); });
        QTest::newRow("login of the wrong shape")
            << "data_login" << QVariant(QStringLiteral("{\"restaurant\": 5}"))
            << Read([] { localStorageProvider().getDataLogin(); });
        QTest::newRow("style as text") << "app_style" << QVariant(QStringLiteral("2"))
                                       << Read([] { localStorageProvider().getStyle(); });
        QTest::newRow("token as integer")
            << "token" << QVariant(qint64(5)) << Read([] { localStorageProvider().getToken(); });
        QTest::newRow("switch out of range")
            << "enable_order_online" << QVariant(qint64(2))
            << Read([] { localStorageProvider().getEnableOrderOnline(); });
        QTest::newRow("list as integer")
            << "order_time" << QVariant(qint64(0))
            << Read([] { localStorageProvider().getListText(LocalStorage::orderTime); });
    }

    void damagedValueFailsAndStays() {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(Read, read);
        seed(key, value);
        const QString before = stored(key);
        QVERIFY_THROWS_EXCEPTION(std::exception, read());
        // The second read must fail like the first. A getter that threw once and then fell back to
        // a default, or repaired the row, would be caught here or by the comparison below.
        QVERIFY_THROWS_EXCEPTION(std::exception, read());
        QCOMPARE(stored(key), before);
    }

    void filesAreOwnerOnly() {
        localStorageProvider().setToken(QStringLiteral("secret"));
        const QString path = LocalStorage::databasePath();
        // In write-ahead mode SQLite keeps recent writes in the -wal file and shares its index in
        // the -shm file. Both can hold or reveal stored data, so they need the same mode as the
        // database.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString file = path + QString::fromLatin1(suffix);
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(mode(file), 0600);
        }
    }

    void storeSeededByOthersBecomesOwnerOnly() {
        // Support staff seed the store with sqlite3 under their umask before the app runs.
        const QString path = LocalStorage::databasePath();
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        // Qt's permission flags hold one hex digit each for owner, user, group and others, so
        // 0x7755 is mode 0755. Likewise 0x6644 below is mode 0644.
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
        {
            // The block ends the query and this handle, but the connection stays open under its
            // name. SQLite removes the -wal and -shm files when the last connection closes, so
            // this keeps them in place for the provider to find.
            QSqlDatabase db = raw();
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            QVERIFY(query.exec(
                QStringLiteral("CREATE TABLE preferences(key TEXT PRIMARY KEY, value)")));
            QVERIFY(
                query.exec(QStringLiteral("INSERT INTO preferences VALUES('token', 'seeded')")));
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const QString file = path + QString::fromLatin1(suffix);
                QVERIFY2(QFileInfo::exists(file), qPrintable(file));
                QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions(0x6644)));
                // Confirms the loose starting point. Without it the later 0600 checks could pass
                // on files that were never open to others.
                QCOMPARE(mode(file), 0644);
            }
        }
        // This first use by the provider has to do two things: read the row that is already there,
        // and tighten the modes checked next.
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("seeded"));
        for (const char* suffix : {"", "-wal", "-shm"})
            QCOMPARE(mode(path + QString::fromLatin1(suffix)), 0600);
        QCOMPARE(mode(folder), 0700);
    }

    void persistsThroughSigkill() {
        const QString path = LocalStorage::databasePath();
        localStorageProvider().setToken(
            QStringLiteral("before"));       // the file exists, as on a used device
        LocalStorage::setDatabasePath(path); // the child owns the file alone

        QProcess child;
        // Runs this same program. Its own name plus three arguments makes argc 4, which is what
        // main() looks for.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(writeAndKillFlag), path, QStringLiteral("after-kill")});
        QVERIFY(child.waitForFinished(60000));
        // A process ended by a signal is reported as a crash, while a normal return would give
        // NormalExit. This proves the child really died at the kill.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        LocalStorage::setDatabasePath(path);
        // The child's token differs from the "before" written by this process, so a stale value
        // cannot pass for the stored one.
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("after-kill"));
    }
};

// Written by hand because the child role must be chosen before a QCoreApplication exists:
// writeAndKill creates its own, and a process may hold only one at a time.
int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], writeAndKillFlag) == 0)
        return writeAndKill(argc, argv);
    QCoreApplication app(argc, argv);
    TestStorage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_storage.moc"
