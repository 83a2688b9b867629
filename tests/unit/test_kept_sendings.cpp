/*
 * Checks how stored sendings become per-order counts and a list of waiting orders. Each test
 * writes sendings straight into local storage, then asks a KeptSendings object for its figures,
 * with no server involved. The data-driven test stores first and builds the reader afterwards; the
 * other builds the reader first and uses session signals to make it read again.
 */
#include "base/models/kitchen_sending_model.h"
#include "core/storages/local_storage.h"
#include "session/kept_sendings.h"
#include "session/order_session.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QtTest>

namespace test_kept_sendings {

namespace {

// The price is held as text and is the same for every dish, so an expected amount is total
// portions times 50000.
ProductModel dish(int id, int portions) {
    ProductModel product;
    product.id = id;
    product.unitPrice = QStringLiteral("50000");
    product.numberSelecting = portions;
    return product;
}

QString sendingOf(std::vector<ProductModel> dishes) {
    KitchenSendingModel what;
    what.products = std::move(dishes);
    return rec::toJsonText(what);
}

} // namespace

// What waits for the server, as the footer and the order list count it: one reading of the
// kept sendings for both, made again whenever the session changes.
class TestKeptSendings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }
    // Qt Test runs this before each data row as well; the rows all reuse order 5 and expect only
    // their own sending to be there.
    void init() { resetDevice(); }

    void countsWhatWaitsPerOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("dishes");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("listed");
        // Dishes are counted by line, the amount by portion: 2 lines, but (2 + 1) × 50000 =
        // 150000.
        QTest::newRow("kitchen sending")
            << sending_kind::order << sendingOf({dish(1, 2), dish(2, 1)}) << 2 << 150000.0 << true
            << true;
        QTest::newRow("cancellation")
            << sending_kind::cancel << QStringLiteral("[]") << 0 << 0.0 << true << true;
        // The cart cannot tell what it holds; the order list still marks the order.
        QTest::newRow("unreadable sending")
            << sending_kind::order << QStringLiteral("{") << 0 << 0.0 << false << true;
        QTest::newRow("payment") << sending_kind::payment << QStringLiteral("{}") << 0 << 0.0
                                 << false << false;
    }
    void countsWhatWaitsPerOrder() {
        QFETCH(QString, kind);
        QFETCH(QString, body);
        QFETCH(int, dishes);
        QFETCH(double, amount);
        QFETCH(bool, waiting);
        QFETCH(bool, listed);
        localStorageProvider().putPendingSending({kind, 5, QStringLiteral("k"), body});
        KeptSendings kept;
        const DishesInFlight inFlight = kept.inFlight(5);
        QCOMPARE(inFlight.dishes, dishes);
        QCOMPARE(inFlight.amount, amount);
        QCOMPARE(inFlight.waiting, waiting);
        QCOMPARE(kept.ordersWaiting(), listed ? QList<int>{5} : QList<int>{});
        // A sending kept for order 5 must not leak into another order's figures.
        QCOMPARE(kept.inFlight(6).waiting, false);
    }

    void readsAgainWhenTheSessionChanges() {
        KeptSendings kept;
        // Reading while nothing is stored makes the later results proof of a second reading.
        QVERIFY(kept.ordersWaiting().isEmpty());
        localStorageProvider().putPendingSending(
            {sending_kind::cancel, 7, QStringLiteral("k7"), {}});
        localStorageProvider().putPendingSending(
            {sending_kind::order, 3, QStringLiteral("k3"), sendingOf({dish(1, 1)})});
        // Every flow ends with the session's closing update.
        orderSession().finishOperation();
        // Order 7 was stored first, yet 3 is expected ahead of it, so insertion order does not
        // decide the list.
        QCOMPARE(kept.ordersWaiting(), (QList<int>{3, 7}));
        QCOMPARE(kept.inFlight(3).dishes, 1);

        // A bill read settles one outside a flow.
        localStorageProvider().deletePendingSending(sending_kind::cancel, 7);
        // Deleting from storage is followed by an explicit signal here, and the result is checked
        // at once, without running an event loop.
        emit orderSession().sendingsChanged();
        QCOMPARE(kept.ordersWaiting(), QList<int>{3});
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKeptSendings)

} // namespace test_kept_sendings

#include "test_kept_sendings.moc"
