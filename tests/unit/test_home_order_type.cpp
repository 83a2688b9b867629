/*
 * Checks when the home screen offers the choice of order type, and what closing that dialog or the
 * screen does to the values held in AppHelper. The tests drive one shared OrderTypeCheck with
 * setHomeShown, checkTypeOrder and homeClosed. Its answer comes on a later turn of the event loop,
 * so events must run before signals are counted.
 */
#include "core/network/app_helper.h"
#include "core/storages/local_storage.h"
#include "test_registry.h"
#include "test_setup.h"
#include "utils/app_check_type_order.h"

#include <QSignalSpy>
#include <QtTest>

namespace test_home_order_type {

namespace {

// Lets the deferred check run.
void nextTurn() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestHomeOrderType : public QObject {
    Q_OBJECT

    OrderTypeCheck& check = OrderTypeCheck::instance();

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        resetDevice();
        // The check is a singleton, so an opening left over from the previous test is ended here.
        check.homeClosed();
    }

    void offeredOncePerOpeningWhenOnlineIsEnabled_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("offers");
        QTest::newRow("online ordering enabled") << true << 1;
        QTest::newRow("online ordering disabled") << false << 0;
    }
    void offeredOncePerOpeningWhenOnlineIsEnabled() {
        QFETCH(bool, enabled);
        QFETCH(int, offers);
        localStorageProvider().setEnableOrderOnline(enabled);
        QSignalSpy opened(&check, &OrderTypeCheck::openOrderTypeDialog);
        check.setHomeShown(true);
        check.checkTypeOrder();
        check.checkTypeOrder(); // two builds before the next turn
        nextTurn();
        // The offer for this opening has already been made, so the count must not grow until
        // homeClosed.
        check.checkTypeOrder(); // a later rebuild
        nextTurn();
        QCOMPARE(opened.size(), offers);

        // A new opening of the home screen offers again.
        check.homeClosed();
        check.setHomeShown(true);
        check.checkTypeOrder();
        nextTurn();
        QCOMPARE(opened.size(), 2 * offers);
    }

    void notOfferedOnceTheHomeScreenHasGone() {
        localStorageProvider().setEnableOrderOnline(true);
        QSignalSpy opened(&check, &OrderTypeCheck::openOrderTypeDialog);
        check.setHomeShown(true);
        check.checkTypeOrder();
        // Closes the screen while the check is still queued; when it runs it must find the screen
        // gone.
        check.homeClosed();
        nextTurn();
        QCOMPARE(opened.size(), 0);
        QVERIFY(!check.orderTypeOffered());
    }

    void closingTheDialogLoadsTheStoredType() {
        localStorageProvider().setToken(QStringLiteral("t0k"));
        localStorageProvider().setTypeOrderWaiter(1);
        // Memory says 2 and storage says 1, so the result shows which one wins.
        AppHelper::typeOrder = 2;
        check.orderTypeDialogClosed();
        nextTurn();
        QCOMPARE(AppHelper::typeOrder, 1); // the chosen type is kept, not reset to 2
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), 1);
        // Leaving the home screen clears the token and type held in memory.
        check.homeClosed();
        QCOMPARE(AppHelper::token, QString());
        QCOMPARE(AppHelper::typeOrder, 0);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestHomeOrderType)

} // namespace test_home_order_type

#include "test_home_order_type.moc"
