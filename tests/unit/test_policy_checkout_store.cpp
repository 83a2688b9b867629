/*
 * Checks the list of discount choices that the local store keeps as JSON text under a single key.
 * Cases save with updatePolicyCheckout and read back with getPolicyCheckout or
 * getPolicyCheckoutOf, while writeText and readText reach the raw text underneath to plant damage
 * and inspect the result. Reading the whole list throws on anything it cannot decode, but an
 * update goes through and keeps what it could not read. The cases share one store, so init()
 * resets it before each of them.
 */
#include "core/storages/local_storage.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_policy_checkout_store {

namespace {

// Two calls with the same arguments give equal records, so a stored one can be compared with a
// fresh one.
InfoPolicyCheckoutModel choices(int orderId, int pointUse) {
    InfoPolicyCheckoutModel record;
    record.orderId = orderId;
    record.pointUse = pointUse;
    record.createVouchers = rec::Json::array();
    return record;
}

QList<int> storedOrders() {
    QList<int> ids;
    for (const auto& record : localStorageProvider().getPolicyCheckout())
        ids << record.orderId;
    return ids;
}

} // namespace

// The discount choices per order under "policy_for_checkout".
class TestPolicyCheckoutStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { resetDevice(); }

    void oneRecordPerOrderInTheOrderFirstSaved() {
        QVERIFY(localStorageProvider().getPolicyCheckout().empty());
        QVERIFY(!localStorageProvider().getPolicyCheckoutOf(5));
        localStorageProvider().updatePolicyCheckout(5, choices(5, 1));
        localStorageProvider().updatePolicyCheckout(9, choices(9, 2));
        localStorageProvider().updatePolicyCheckout(5, choices(5, 3));
        // The second save for order 5 replaced its record in place: 5 still comes before 9, and
        // its points went from 1 to 3.
        QCOMPARE(storedOrders(), (QList<int>{5, 9}));
        QCOMPARE(localStorageProvider().getPolicyCheckoutOf(5)->pointUse, std::optional(3));

        // Survives a restart: the store is opened afresh from its file.
        LocalStorage::setDatabasePath(LocalStorage::databasePath());
        QCOMPARE(localStorageProvider().getPolicyCheckoutOf(9), std::optional(choices(9, 2)));
    }

    void damagedTextIsKeptAsideWhenANewListStarts_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << R"([{"order_id":5,)";
        // This is valid JSON, but an object where a list is needed, so it counts as damaged just
        // like the cut-off text.
        QTest::newRow("not a list") << R"({"order_id":5})";
    }
    void damagedTextIsKeptAsideWhenANewListStarts() {
        QFETCH(QString, stored);
        localStorageProvider().writeText(LocalStorage::policyForCheckout, stored);
        // A failed read leaves the text where it is; the update below still finds it to set aside.
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorageProvider().getPolicyCheckout());
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorageProvider().getPolicyCheckoutOf(5));
        localStorageProvider().updatePolicyCheckout(9, choices(9, 2));
        QCOMPARE(storedOrders(), QList<int>{9});
        QCOMPARE(localStorageProvider().readText(LocalStorage::policyForCheckoutDamaged), stored);
    }

    void unreadableRecordsOfOtherOrdersStayAsStored() {
        localStorageProvider().writeText(
            LocalStorage::policyForCheckout,
            QStringLiteral(R"([{"order_id":5,"coupons":"x"},"junk"])"));
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorageProvider().getPolicyCheckout());
        // Looking up one order passes over entries it cannot read, so an absent order gives an
        // empty result where the full read throws.
        QVERIFY(!localStorageProvider().getPolicyCheckoutOf(9));
        localStorageProvider().updatePolicyCheckout(9, choices(9, 2));
        const rec::Json list =
            rec::parse(*localStorageProvider().readText(LocalStorage::policyForCheckout));
        // The two old entries keep their places and the new record is added after them.
        QCOMPARE(list.size(), size_t(3));
        QCOMPARE(QString::fromStdString(list[0].dump()),
                 QStringLiteral(R"({"order_id":5,"coupons":"x"})"));
        QCOMPARE(list[1], rec::Json("junk"));
        QCOMPARE(localStorageProvider().getPolicyCheckoutOf(9), std::optional(choices(9, 2)));
        // The text was still a list, so nothing was set aside as damaged.
        QVERIFY(!localStorageProvider().readText(LocalStorage::policyForCheckoutDamaged));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestPolicyCheckoutStore)

} // namespace test_policy_checkout_store

#include "test_policy_checkout_store.moc"
