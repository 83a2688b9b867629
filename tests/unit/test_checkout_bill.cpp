/*
 * Checks how the checkout bill is loaded, how stored discount choices are put back on it and how
 * dishes are cancelled from it. Tests script the server's answers by path, open the bill through
 * the notifier of a real view model, and then read its state, the requests sent, the dialogs shown
 * and the local storage. Cancelling goes on from the opened bill: a mode is switched on, dishes
 * are marked, and a flow sends them to the kitchen and reloads the bill. The fixture must be
 * installed before the screen is made and removed after it is gone.
 */
#include "checkout_fixture.h"
#include "configs/app_config.h"
#include "test_registry.h"
#include "ui/pages/checkout/checkout_flows.h"
#include "ui/pages/home/bill_line_text.h"

namespace test_checkout_bill {

// Opening the bill and cancelling dishes on it.
class TestCheckoutBill : public QObject, CheckoutFixture {
    Q_OBJECT

    std::unique_ptr<CheckoutViewModel> screen;

    // The notifier is reached through the screen, so references to it or its state are valid only
    // until cleanup() destroys the screen.
    CheckoutNotifier& notifier() { return screen->notifier(); }
    const CheckoutState& state() { return notifier().state(); }
    // Waits until loading has ended, including the restoring of stored choices and the discount
    // request they cause, so tests can assert directly afterwards.
    void open() { await(notifier().init(order)); }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        install();
        screen = std::make_unique<CheckoutViewModel>();
    }
    void cleanup() {
        // The screen goes first, so that it never outlives the services the fixture put in place.
        screen.reset();
        uninstall();
    }

    void billTotalIsTheSumOfTheLineTotals() {
        open();
        QCOMPARE(state().pageState, CheckoutPageState::normal);
        QCOMPARE(state().products.size(), size_t(2));
        QCOMPARE(state().totalOrder, 165.0);
        QCOMPARE(state().totalPayment, 165.0);
        QCOMPARE(state().totalDiscount, 0.0);
        // Nothing selected: no discounts asked for.
        QVERIFY(requestsTo(policyPath).isEmpty());
        QCOMPARE(screen->pageState(), CheckoutViewModel::Normal);
    }

    void billAnswerDecidesTheView_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("pageState");
        QTest::addColumn<int>("lines");
        // An answer without a data key is a valid empty bill, whereas a data key with an empty
        // list is an error. The two must not be treated alike.
        QTest::newRow("no data: empty bill")
            << QByteArray(R"({"status":200})") << 200 << int(CheckoutPageState::normal) << 0;
        QTest::newRow("empty data list") << QByteArray(R"({"status":200,"data":[]})") << 200
                                         << int(CheckoutPageState::loadingError) << 0;
        // One missing field in one line rejects the whole bill; the line is not skipped and no
        // partial total is shown.
        QTest::newRow("line without quantity_cancel")
            << QByteArray(
                   R"({"data":[{"id":41,"order_item":[{"id":1,"quantity":1,)"
                   R"("unit_price":"1","name":"x","unit":"ly","tax":0,"total_ordered":1}]}]})")
            << 200 << int(CheckoutPageState::loadingError) << 0;
        QTest::newRow("server error")
            << QByteArray("{}") << 500 << int(CheckoutPageState::loadingError) << 0;
    }
    void billAnswerDecidesTheView() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, pageState);
        QFETCH(int, lines);
        defaults[billPath] = FakeTransport::reply(status, body);
        open();
        QCOMPARE(int(state().pageState), pageState);
        QCOMPARE(int(state().products.size()), lines);
        QVERIFY(dialogs->messages.isEmpty()); // the screen's view tells, not a dialog
    }

    void storedChoicesOfTheOrderAreRestoredAndAppliedAgain() {
        InfoPolicyCheckoutModel other;
        other.orderId = 7;
        other.pointUse = 3;
        localStorageProvider().updatePolicyCheckout(7, other);
        InfoPolicyCheckoutModel own;
        own.orderId = order.id;
        own.customer = rec::fromJson<CustomerModel>(customer("0901", 120, 1000));
        own.coupons = {rec::fromJson<CustomerPolicyModel>(
            policy("c1", "GIAM10", {entry(std::nullopt, std::nullopt, 1, 10)}))};
        own.pointUse = 10;
        // Deliberately not what the server will grant. Ending at 16.5 instead of 30.0 proves that
        // the discount was asked for again and not just restored.
        own.totalDiscount = 30.0;
        localStorageProvider().updatePolicyCheckout(order.id, own);
        answer(policyPath, 200, granted({voucher("Giảm 10%", 16.5)}));

        open();
        QCOMPARE(state().customer, own.customer);
        QCOMPARE(state().coupons, *own.coupons);
        QCOMPARE(state().pointUse, 10);
        QCOMPARE(requestsTo(policyPath).size(), 1);
        QCOMPARE(state().totalDiscount, 16.5);
        // 165.0 less the granted 16.5 leaves 148.5 to pay.
        QCOMPARE(state().totalPayment, 165.0 - 16.5);
        // The other order's choices are as they were.
        const auto stored = localStorageProvider().getPolicyCheckout();
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[0], other);
        // The new amount is written back to storage, replacing the 30.0 saved before.
        QCOMPARE(stored[1].totalDiscount, std::optional(16.5));
    }

    void damagedStoredChoicesAreReportedAndTheBillOpensWithout() {
        // Cut off in the middle of the second record, so the text as a whole is not JSON and even
        // the intact first record cannot be read from it.
        const QString damaged = QStringLiteral(R"([{"order_id":7,"point_use":3},{"order_id":)");
        localStorageProvider().writeText(LocalStorage::policyForCheckout, damaged);
        open();
        QCOMPARE(state().pageState, CheckoutPageState::normal);
        QCOMPARE(state().totalPayment, 165.0);
        QVERIFY(!state().customer);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].message.contains(QStringLiteral("ưu đãi đã lưu")));
        QCOMPARE(kitchen.logsWithAction(QStringLiteral("getPolicyCheckout")).size(), 1);

        // Choosing again works; the damaged text is kept aside, not thrown away.
        answer(couponPath, 200,
               coupons({policy("c1", "GIAM10", {entry(std::nullopt, std::nullopt, 1, 10)})}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("GIAM10"), order)), std::nullopt);
        // Saving a new choice overwrites the main entry, so the damaged text has to be under its
        // own key by then. Order 7 survives only there, which is why the new list counts one
        // record.
        QCOMPARE(localStorageProvider().readText(LocalStorage::policyForCheckoutDamaged), damaged);
        QCOMPARE(localStorageProvider().getPolicyCheckout().size(), size_t(1));
    }

    void damagedRecordOfAnotherOrderDoesNotBlockThisBill() {
        // This text is valid JSON, but the coupons of order 7 are a string instead of a list. Only
        // that record is unreadable, so this order's bill opens without a message.
        localStorageProvider().writeText(LocalStorage::policyForCheckout,
                                         QStringLiteral(R"([{"order_id":7,"coupons":"x"}])"));
        open();
        QVERIFY(dialogs->messages.isEmpty());
        answer(couponPath, 200,
               coupons({policy("c1", "GIAM10", {entry(std::nullopt, std::nullopt, 1, 10)})}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("GIAM10"), order)), std::nullopt);
        // Read as raw JSON, because the point is what was written, including a record that does
        // not decode.
        const rec::Json stored =
            rec::parse(*localStorageProvider().readText(LocalStorage::policyForCheckout));
        QCOMPARE(stored.size(), size_t(2));
        // The foreign record must come back unchanged, key order included, although it could not
        // be understood.
        QCOMPARE(QString::fromStdString(stored[0].dump()),
                 QStringLiteral(R"({"order_id":7,"coupons":"x"})"));
    }

    void markingDishesForCancellation() {
        open();
        notifier().changeCancelDish();
        QVERIFY(state().isCancelDish);
        // Copied, because removeDish() changes the list in the state and a reference into it might
        // not survive the call.
        const ProductCheckoutModel first = state().products[0]; // quantity 2
        notifier().removeDish(first);
        notifier().removeDish(state().products[0]);
        // Each call marks one more portion, counted downwards: 0, then -1, then -2. With 2
        // ordered, nothing is left to cancel.
        QCOMPARE(state().products[0].quantityCancel, -2);
        QCOMPARE(state().products[1].quantityCancel, 0);
        QVERIFY(!BillLineText::canCancelMore(2, -2)); // the minus button is gone
        notifier().changeCancelDish();                // unticking clears every mark
        QVERIFY(!state().isCancelDish);
        QCOMPARE(state().products[0].quantityCancel, 0);
        notifier().changeCancelDish(); // and a new entry starts from nothing
        QCOMPARE(state().products[0].quantityCancel, 0);
    }

    void confirmedCancellationGoesThroughTheKitchenRoad() {
        open();
        notifier().changeCancelDish();
        notifier().removeDish(state().products[1]);
        // Set after open(), so the first load still gives two dishes and only the reload sees the
        // shorter bill.
        answer(billPath, 200, bill({line(10, 2, 120)}));
        await(checkout_flows::cancelMarkedDishes(&notifier(), order,
                                                 AppConfig::cancelReasons.first()));

        const auto sent = requestsTo(QStringLiteral("/v1/confirm-orders"));
        QCOMPARE(sent.size(), 1);
        // The items travel as JSON text inside the JSON body and therefore have to be parsed a
        // second time.
        const rec::Json items = rec::parse(jsonText(rec::parse(sent[0].body)["items"]));
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items[0]["menuItem_id"].get<int>(), 11);
        // A cancellation is sent as an order with a negative quantity: one marked portion gives
        // -1.
        QCOMPARE(items[0]["quantity"].get<int>(), -1);
        const rec::Json ticket =
            rec::parse(requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        QCOMPARE(jsonText(ticket["content_cancel_order"]), QStringLiteral("Khách chọn nhầm"));
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Huỷ món thành công!")});
        QVERIFY(!state().isCancelDish);
        QCOMPARE(state().products.size(), size_t(1)); // reloaded
        // The line has 2 portions and a total of 120, and the bill is 120.0, not 240: the last
        // figure is already the line's total.
        QCOMPARE(state().totalOrder, 120.0);
    }

    void nothingMarkedStillAsksTheKitchenRoad() {
        open();
        notifier().changeCancelDish();
        await(checkout_flows::cancelMarkedDishes(&notifier(), order, QStringLiteral("Hết món")));
        const auto sent = requestsTo(QStringLiteral("/v1/confirm-orders"));
        QCOMPARE(sent.size(), 1);
        // The request goes out even with no dish marked, carrying an empty list.
        QCOMPARE(rec::parse(jsonText(rec::parse(sent[0].body)["items"])).size(), size_t(0));
    }

    void failedCancellationKeepsTheModeAndTells() {
        open();
        notifier().changeCancelDish();
        notifier().removeDish(state().products[0]);
        // The printer is tried before the order is sent. When it cannot be reached, the kitchen
        // request is never made and the dishes stay on the bill.
        kitchen.printers->unreachablePorts = {9100};
        await(checkout_flows::cancelMarkedDishes(&notifier(), order, QStringLiteral("Hết món")));
        QVERIFY(requestsTo(QStringLiteral("/v1/confirm-orders")).isEmpty());
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages[0].message,
                 QStringLiteral("Không kết nối được máy in\nVui lòng kiểm tra lại!"));
        QVERIFY(dialogs->snackBars.isEmpty());
        QVERIFY(state().isCancelDish);
        // One request from opening the bill and one from the reload, which follows a failed
        // cancellation too.
        QCOMPARE(requestsTo(billPath).size(), 2); // reloaded all the same
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutBill)

} // namespace test_checkout_bill

#include "test_checkout_bill.moc"
