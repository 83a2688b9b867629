#include "base/models/kitchen_sending_model.h"
#include "core/storages/local_storage.h"
#include "refused_writes.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace test_sending_key_store {

namespace {

const QString rawName = QStringLiteral("raw");

// Support staff and older versions of the app write the file directly; so do the tests.
void runRaw(const QStringList& statements) {
    if (statements.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName);
        db.setDatabaseName(LocalStorage::databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(rawName);
}

int userVersion() {
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), rawName);
        db.setDatabaseName(LocalStorage::databasePath());
        db.open();
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(rawName);
    return version;
}

// The app started again on the same file.
void reopen() {
    LocalStorage::setDatabasePath(LocalStorage::databasePath());
}

ProductModel dish(int id, int portions) {
    ProductModel product;
    product.id = id;
    product.numberSelecting = portions;
    return product;
}

const QString olderAppStore =
    QStringLiteral("CREATE TABLE preferences(key TEXT PRIMARY KEY, value)");
const QString olderAppToken = QStringLiteral("INSERT INTO preferences VALUES('token', 't-1')");
const QString tableAlreadyThere = QStringLiteral(
    "CREATE TABLE pending_sendings(kind TEXT NOT NULL, order_id INTEGER NOT NULL, "
    "idempotency_key TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY(kind, order_id))");
// The schema steps this version has: the sending keys, dishes in flight out of the collection,
// the tickets still to print.
constexpr int latestVersion = 3;

const QString keptRow =
    QStringLiteral("INSERT INTO pending_sendings VALUES('order', 5, 'k-5', '{}')");

} // namespace

// The sending keys kept in the device store: the schema step that adds their table, the
// operations on it, and the one transaction that ends an accepted kitchen sending.
class TestSendingKeyStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { resetDevice(); }
    void cleanupTestCase() { resetDevice(); }

    void everyStoreIsBroughtToTheLatestVersion_data() {
        QTest::addColumn<QStringList>("before"); // what is in the file before the app opens it
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("rowKept");
        QTest::newRow("new device") << QStringList{} << QString() << false;
        QTest::newRow("older app's store")
            << QStringList{olderAppStore, olderAppToken} << QStringLiteral("t-1") << false;
        QTest::newRow("table there, version not yet set")
            << QStringList{olderAppStore, olderAppToken, tableAlreadyThere, keptRow}
            << QStringLiteral("t-1") << true;
        QTest::newRow("already migrated") << QStringList{olderAppStore, tableAlreadyThere, keptRow,
                                                         QStringLiteral("PRAGMA user_version = 1")}
                                          << QString() << true;
    }
    void everyStoreIsBroughtToTheLatestVersion() {
        QFETCH(QStringList, before);
        QFETCH(QString, token);
        QFETCH(bool, rowKept);
        runRaw(before);

        QCOMPARE(localStorageProvider().getToken(), token);
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 5).has_value(),
                 rowKept);
        localStorageProvider().putPendingSending(
            {sending_kind::cancel, 5, QStringLiteral("k"), {}});
        QCOMPARE(userVersion(), latestVersion);

        // Opening again changes nothing.
        reopen();
        QCOMPARE(localStorageProvider().getToken(), token);
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 5).has_value(),
                 rowKept);
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, 5));
        QCOMPARE(userVersion(), latestVersion);
    }

    // A newer app may have changed the tables it added: this one does not touch them, and
    // says so, while the preferences (a stable outside interface) still work.
    void storeOfANewerAppIsRefusedForSendingKeysOnly() {
        runRaw({olderAppStore, olderAppToken, tableAlreadyThere, keptRow,
                QStringLiteral("PRAGMA user_version = 7")});
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("t-1"));
        localStorageProvider().setToken(QStringLiteral("t-2"));
        try {
            localStorageProvider().getPendingSending(sending_kind::order, 5);
            QFAIL("a store of a newer app was read");
        } catch (const NewerStoreError& e) {
            // Told as the waiter reads it: what happened, the dishes are safe, whom to call.
            const QString told = QString::fromUtf8(e.what());
            QVERIFY2(told.contains(QStringLiteral("phiên bản ứng dụng mới hơn")), e.what());
            QVERIFY2(told.contains(QStringLiteral("vẫn được giữ nguyên")), e.what());
            QVERIFY2(told.contains(QStringLiteral("gọi bộ phận kỹ thuật")), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(StorageError, localStorageProvider().putPendingSending(
                                                   {sending_kind::order, 5, "k", "b"}));
        QVERIFY_THROWS_EXCEPTION(
            StorageError, localStorageProvider().deletePendingSending(sending_kind::order, 5));
        QCOMPARE(userVersion(), 7);
    }

    void sendingsAreKeptPerKindAndOrder() {
        const PendingSending order5{sending_kind::order, 5, QStringLiteral("k1"),
                                    QStringLiteral("{\"a\":1}")};
        const PendingSending cancel5{sending_kind::cancel, 5, QStringLiteral("k2"),
                                     QStringLiteral("[]")};
        const PendingSending order6{sending_kind::order, 6, QStringLiteral("k3"), QString()};
        for (const PendingSending& sending : {order5, cancel5, order6})
            localStorageProvider().putPendingSending(sending);
        PendingSending replaced = order5;
        replaced.key = QStringLiteral("k4");
        localStorageProvider().putPendingSending(replaced);
        localStorageProvider().deletePendingSending(sending_kind::cancel, 5);
        localStorageProvider().deletePendingSending(sending_kind::payment,
                                                    5); // none: nothing happens

        reopen();
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 5),
                 std::optional(replaced));
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, 5));
        PendingSending emptyBody = order6;
        emptyBody.body = QStringLiteral("");
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 6),
                 std::optional(emptyBody));
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, 7));
    }

    // Dishes in flight leave the collection as their key is kept, both or neither; a refusal
    // puts them back and drops the key, both or neither.
    void kitchenSendingStartsAndReturnsInOneTransaction_data() {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("store works") << false;
        QTest::newRow("collection cannot be written") << true;
    }
    void kitchenSendingStartsAndReturnsInOneTransaction() {
        QFETCH(bool, storeFails);
        for (int i = 0; i < 3; ++i)
            localStorageProvider().updateProductsSelecting(5, dish(1, 0));
        localStorageProvider().updateProductsSelecting(5, dish(2, 0));
        localStorageProvider().updateProductsSelecting(6, dish(1, 0));
        const auto before = localStorageProvider().getProductsSelecting();
        const PendingSending sending{sending_kind::order, 5, QStringLiteral("k"),
                                     QStringLiteral("{}")};
        // Sent: 2 portions of dish 1 and dish 2; the third portion stays collected.
        const std::vector<ProductModel> sent{dish(1, 2), dish(2, 1)};
        {
            std::optional<RefusedWrites> refused;
            if (storeFails)
                refused.emplace(QStringLiteral("preferences"),
                                RefusedWrites::keyIs(LocalStorage::productsSelectingKey));
            try {
                localStorageProvider().startKitchenSending(sending, sent);
                QVERIFY(!storeFails);
            } catch (const StorageError&) {
                QVERIFY(storeFails);
            }
        }
        reopen();
        if (storeFails) {
            QCOMPARE(localStorageProvider().getProductsSelecting(), before);
            QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, 5));
            return;
        }
        auto after = localStorageProvider().getProductsSelecting();
        QCOMPARE(after.size(), size_t(2));
        QCOMPARE(after[0].orderId, 5);
        QCOMPARE(after[0].products.size(), size_t(1));
        QCOMPARE(after[0].products[0].id, 1);
        QCOMPARE(after[0].products[0].numberSelecting, 1);
        QCOMPARE(after[1], before[1]); // another order's collection is untouched
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 5),
                 std::optional(sending));

        // Refused: the portions join what is collected now, the key goes.
        localStorageProvider().returnKitchenSending(5, sent);
        reopen();
        after = localStorageProvider().getProductsSelecting();
        QCOMPARE(after[0].products.size(), size_t(2));
        QCOMPARE(after[0].products[0].numberSelecting, 3);
        QCOMPARE(after[0].products[1].id, 2);
        QCOMPARE(after[0].products[1].numberSelecting, 1);
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, 5));
    }

    // An earlier version left a kept sending's portions in the collection until the answer:
    // opening its store takes them out, so they are in flight and never sent as new dishes.
    void previousVersionsKeptSendingLeavesTheCollection() {
        for (int i = 0; i < 3; ++i)
            localStorageProvider().updateProductsSelecting(5, dish(1, 0));
        const KitchenSendingModel kept{{dish(1, 2)}, QStringLiteral("ít cay"), 100000.0};
        localStorageProvider().putPendingSending(
            {sending_kind::order, 5, QStringLiteral("k-5"), rec::toJsonText(kept)});
        reopen(); // closed, so the raw writer is alone
        runRaw({QStringLiteral("PRAGMA user_version = 1")});

        reopen();
        const auto collected = localStorageProvider().getProductsSelecting();
        QCOMPARE(collected.front().products.size(), size_t(1));
        QCOMPARE(collected.front().products[0].numberSelecting, 1);
        QCOMPARE(localStorageProvider().getPendingSending(sending_kind::order, 5)->key,
                 QStringLiteral("k-5"));
        QCOMPARE(userVersion(), latestVersion);
        // Opening again takes nothing more out.
        reopen();
        QCOMPARE(localStorageProvider().getProductsSelecting().front().products[0].numberSelecting,
                 1);
    }

    // A recorded ticket stays until a printer takes it, whatever the sending's key does.
    void acceptedSendingKeepsItsTicketUntilPrinted() {
        localStorageProvider().putPendingSending({sending_kind::order, 5, QStringLiteral("k"), {}});
        const PendingSending ticket{sending_kind::order, 5, QStringLiteral("k"),
                                    QStringLiteral("{\"t\":1}")};
        localStorageProvider().settleSending(sending_kind::order, 5, ticket);
        localStorageProvider().settleSending(sending_kind::cancel, 6,
                                             {sending_kind::cancel, 6, QStringLiteral("k6"), {}});
        reopen();
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, 5));
        QCOMPARE(localStorageProvider().getUnprintedTickets(5), std::vector{ticket});
        QCOMPARE(localStorageProvider().getUnprintedTickets().size(), size_t(2));
        localStorageProvider().deleteUnprintedTicket(QStringLiteral("k"));
        QVERIFY(localStorageProvider().getUnprintedTickets(5).empty());
        QCOMPARE(localStorageProvider().getUnprintedTickets().size(), size_t(1));
    }

    void transactionKeepsAllOrNothing() {
        const auto changes = [](bool fail) {
            localStorageProvider().inTransaction([fail] {
                localStorageProvider().setToken(QStringLiteral("t-new"));
                localStorageProvider().inTransaction([] {
                    localStorageProvider().putPendingSending({sending_kind::payment, 9, "k", "b"});
                });
                if (fail)
                    throw StorageError("disk I/O error");
            });
        };
        localStorageProvider().setToken(QStringLiteral("t-old"));
        QVERIFY_THROWS_EXCEPTION(StorageError, changes(true));
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("t-old"));
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::payment, 9));

        changes(false);
        reopen();
        QCOMPARE(localStorageProvider().getToken(), QStringLiteral("t-new"));
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::payment, 9));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestSendingKeyStore)

} // namespace test_sending_key_store

#include "test_sending_key_store.moc"
