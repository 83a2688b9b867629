#include "local_storage.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_policy_checkout_store {

namespace {

InfoPolicyCheckoutModel choices(int orderId, int pointUse) {
    InfoPolicyCheckoutModel record;
    record.orderId = orderId;
    record.pointUse = pointUse;
    record.createVouchers = rec::Json::array();
    return record;
}

QList<int> storedOrders() {
    QList<int> ids;
    for (const auto& record : localStorage.getPolicyCheckout())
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
        QVERIFY(localStorage.getPolicyCheckout().empty());
        QVERIFY(!localStorage.getPolicyCheckoutOf(5));
        localStorage.updatePolicyCheckout(5, choices(5, 1));
        localStorage.updatePolicyCheckout(9, choices(9, 2));
        localStorage.updatePolicyCheckout(5, choices(5, 3));
        QCOMPARE(storedOrders(), (QList<int>{5, 9}));
        QCOMPARE(localStorage.getPolicyCheckoutOf(5)->pointUse, std::optional(3));

        // Survives a restart: the store is opened afresh from its file.
        LocalStorage::setDatabasePath(LocalStorage::databasePath());
        QCOMPARE(localStorage.getPolicyCheckoutOf(9), std::optional(choices(9, 2)));
    }

    void damagedTextIsKeptAsideWhenANewListStarts_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << R"([{"order_id":5,)";
        QTest::newRow("not a list") << R"({"order_id":5})";
    }
    void damagedTextIsKeptAsideWhenANewListStarts() {
        QFETCH(QString, stored);
        localStorage.writeText(LocalStorage::policyForCheckout, stored);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorage.getPolicyCheckout());
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorage.getPolicyCheckoutOf(5));
        localStorage.updatePolicyCheckout(9, choices(9, 2));
        QCOMPARE(storedOrders(), QList<int>{9});
        QCOMPARE(localStorage.readText(LocalStorage::policyForCheckoutDamaged), stored);
    }

    void unreadableRecordsOfOtherOrdersStayAsStored() {
        localStorage.writeText(LocalStorage::policyForCheckout,
                               QStringLiteral(R"([{"order_id":5,"coupons":"x"},"junk"])"));
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, localStorage.getPolicyCheckout());
        QVERIFY(!localStorage.getPolicyCheckoutOf(9));
        localStorage.updatePolicyCheckout(9, choices(9, 2));
        const rec::Json list = rec::parse(*localStorage.readText(LocalStorage::policyForCheckout));
        QCOMPARE(list.size(), size_t(3));
        QCOMPARE(QString::fromStdString(list[0].dump()),
                 QStringLiteral(R"({"order_id":5,"coupons":"x"})"));
        QCOMPARE(list[1], rec::Json("junk"));
        QCOMPARE(localStorage.getPolicyCheckoutOf(9), std::optional(choices(9, 2)));
        QVERIFY(!localStorage.readText(LocalStorage::policyForCheckoutDamaged));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestPolicyCheckoutStore)

} // namespace test_policy_checkout_store

#include "test_policy_checkout_store.moc"
