#include "send_fixture.h"
#include "session/bill_verdict.h"
#include "test_registry.h"

namespace test_kitchen_without_keys {

// A restaurant server as its API is written: it applies every sending it receives and never
// says it knows a key. Nothing that may have reached it is sent again blindly: after a lost
// answer the order's bill tells whether the dishes are there, and the waiter decides when it
// cannot tell.
class TestKitchenWithoutKeys : public QObject, SendFixture {
    Q_OBJECT

    const QString confirmPath = QStringLiteral("/v1/confirm-orders");
    const QString printPath = QStringLiteral("/v2/print-in-bill-order");
    const QString billPath = QStringLiteral("/v1/orders-for-table");
    const QString onTheBill =
        QStringLiteral("Hoá đơn đã có các món này: máy chủ đã nhận, món không được gửi lại");
    const QString notOnTheBill = QStringLiteral(
        "Hoá đơn chưa có các món này: máy chủ chưa nhận. Bấm \"Gọi món\" để gửi lại một lần");

    std::optional<QString> press() {
        std::vector<ProductModel> products;
        for (const auto& selection : localStorageProvider().getProductsSelecting())
            if (selection.orderId == order.id)
                products = selection.products;
        return await(homeProvider().processOrder(order, QStringLiteral("thêm"), products,
                                                 collectedTotal(products)));
    }
    bool inFlight() const {
        return localStorageProvider().getPendingSending(sending_kind::order, order.id).has_value();
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        startSending();
        kitchen.withoutKeys();
    }
    void cleanup() { stopSending(); }

    void verdicts_data() {
        QTest::addColumn<QList<int>>("before"); // portions of dishes 1 and 2 on the bill
        QTest::addColumn<QList<int>>("now");
        QTest::addColumn<int>("verdict");
        const int on = int(BillVerdict::onTheBill);
        const int off = int(BillVerdict::notOnTheBill);
        const int unclear = int(BillVerdict::unclear);
        // The sending: 2 portions of dish 1, 1 of dish 2.
        QTest::newRow("all taken") << QList{0, 0} << QList{2, 1} << on;
        QTest::newRow("taken on top of earlier portions") << QList{3, 1} << QList{5, 2} << on;
        QTest::newRow("none taken") << QList{3, 1} << QList{3, 1} << off;
        QTest::newRow("half taken") << QList{0, 0} << QList{2, 0} << unclear;
        QTest::newRow("another device added the same dish")
            << QList{0, 0} << QList{3, 1} << unclear;
        QTest::newRow("a portion cancelled meanwhile") << QList{1, 0} << QList{2, 1} << unclear;
        QTest::newRow("bill unreadable") << QList<int>{} << QList{2, 1} << unclear;
    }
    void verdicts() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, now);
        QFETCH(int, verdict);
        const auto bill =
            [](const QList<int>& counts) -> std::optional<std::vector<ProductCheckoutModel>> {
            if (counts.isEmpty())
                return std::nullopt;
            std::vector<ProductCheckoutModel> lines;
            for (int i = 0; i < counts.size(); ++i) {
                if (counts[i] == 0)
                    continue;
                lines.push_back(billLine(i + 1, 0));
                lines.back().quantity = counts[i];
            }
            // Another dish on the bill changes nothing.
            lines.push_back(billLine(9, 0));
            return lines;
        };
        const std::vector<ProductModel> sent{dish(1, 2, 2), dish(2, 1, 2)};
        QCOMPARE(int(sendingOnTheBill(bill(before), bill(now), sent)), verdict);
    }

    // The server applied the sending and its answer was lost: no transport retry, the bill
    // shows the portions, so the sending is settled as accepted and printed once; the next
    // press sends nothing more.
    void lostAnswerOnTheBillIsAppliedOnce() {
        kitchen.answersLost = 1;
        collect({{dish(1, 0, 2), 2}});
        const auto told = press();
        QVERIFY(told && told->contains(onTheBill));
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.onBill[1], 2);
        QVERIFY(!inFlight());
        QVERIFY(!collectionKept());
        const auto prints = kitchen.requestsTo(printPath);
        QCOMPARE(prints.size(), 1);
        // The sending number was never read: the ticket says so.
        QVERIFY(rec::parse(prints[0].body)["order"]["order_time"].is_null());
        QCOMPARE(localStorageProvider().getOrderTimes()[0].products[0].numberOfProduct, 2);

        QCOMPARE(press(), std::nullopt);
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.onBill[1], 2);
    }

    // The request broke before the server applied it: the bill shows nothing, the dishes stay
    // in flight, and the next press sends them exactly once more.
    void lostRequestNotOnTheBillIsSentOnceMore() {
        kitchen.confirm = {FakeTransport::dropped()};
        collect({{dish(1, 0, 2), 2}});
        const auto told = press();
        QVERIFY(told && told->contains(notOnTheBill));
        QVERIFY(inFlight());
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QVERIFY(kitchen.onBill.empty());

        QCOMPARE(press(), std::nullopt);
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 2);
        QCOMPARE(kitchen.onBill[1], 2);
        QVERIFY(!inFlight());
        QCOMPARE(kitchen.requestsTo(printPath).size(), 1);
    }

    // Another device ordered the same dish meanwhile: the bill cannot tell, the waiter is shown
    // what it says and chooses; "already on the bill" is asked twice before dishes are dropped.
    void unclearBillLeavesTheChoiceToTheWaiter_data() {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("sendings"); // confirm requests in all
        QTest::addColumn<bool>("stillInFlight");
        QTest::newRow("send again") << QList{true} << 2 << false;
        QTest::newRow("already on the bill") << QList{false, true} << 1 << false;
        QTest::newRow("decide later") << QList{false, false} << 1 << true;
    }
    void unclearBillLeavesTheChoiceToTheWaiter() {
        QFETCH(QList<bool>, answers);
        QFETCH(int, sendings);
        QFETCH(bool, stillInFlight);
        kitchen.answersLost = 1;
        collect({{dish(1, 0, 2), 2}});
        // Ordered on another terminal between the two bill readings.
        kitchen.rest->handler = [this, inner = kitchen.rest->handler](const HttpRequest& r) {
            if (r.url.contains(confirmPath) && kitchen.onBill.empty())
                kitchen.onBill[1] += 1;
            return inner(r);
        };
        const auto told = press();
        QVERIFY(told &&
                told->contains(QStringLiteral("Món 1: gửi 2, hoá đơn trước khi gửi 0, nay 3")));
        QVERIFY(inFlight());

        dialogs->actionAnswers.assign(answers.begin(), answers.end());
        press();
        QCOMPARE(dialogs->confirmActions.first().actionTitle, QStringLiteral("Gửi lại"));
        QCOMPARE(dialogs->confirmActions.first().cancelTitle, QStringLiteral("Đã có trên hoá đơn"));
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), sendings);
        QCOMPARE(inFlight(), stillInFlight);
    }

    // Without keys a write is tried again only when its connection was never made.
    void transportRetriesOnlyWhatNeverLeft_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<int>("sendings");
        QTest::newRow("refused twice")
            << QList{FakeTransport::refused(), FakeTransport::refused()} << 3;
        QTest::newRow("answer lost") << QList{FakeTransport::dropped()} << 1;
    }
    void transportRetriesOnlyWhatNeverLeft() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(int, sendings);
        kitchen.confirm.assign(answers.begin(), answers.end());
        collect({{dish(1, 0, 2), 1}});
        press();
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), sendings);
    }

    // A cancellation whose answer is lost: the bill's quantities say whether it was applied.
    // Applied, it is settled (its ticket printed once) and no longer waits; never arrived, it
    // is dropped so the waiter can cancel again; anything else keeps it waiting.
    void lostCancellationIsJudgedByTheBill_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("stillWaiting");
        QTest::addColumn<int>("onBill");
        QTest::newRow("applied") << "answer"
                                 << "Hoá đơn cho thấy các món đã được huỷ" << false << 1;
        QTest::newRow("never arrived") << "request"
                                       << "Hoá đơn chưa có yêu cầu huỷ này" << false << 3;
    }
    void lostCancellationIsJudgedByTheBill() {
        QFETCH(QString, loss);
        QFETCH(QString, told);
        QFETCH(bool, stillWaiting);
        QFETCH(int, onBill);
        kitchen.onBill[1] = 3;
        if (loss == QStringLiteral("answer"))
            kitchen.answersLost = 1;
        else
            kitchen.confirm = {FakeTransport::dropped()};
        const std::vector<ProductCheckoutModel> lines{billLine(1, -2)};
        const auto message =
            await(homeProvider().cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines));
        QVERIFY2(message && message->contains(told), qPrintable(message.value_or(QString())));
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.onBill[1], onBill);
        QCOMPARE(
            localStorageProvider().getPendingSending(sending_kind::cancel, order.id).has_value(),
            stillWaiting);
        QCOMPARE(kitchen.requestsTo(printPath).size(), loss == QStringLiteral("answer") ? 1 : 0);
    }

    // A sending whose lost answer could never be judged is not made: the bill cannot be read
    // before it, so the dishes stay collected and the waiter is told why.
    void unreadableBillSendsNothing() {
        kitchen.rest->handler = [this, inner = kitchen.rest->handler](const HttpRequest& r) {
            if (r.url.contains(billPath))
                return FakeTransport::reply(500, "{}");
            return inner(r);
        };
        collect({{dish(1, 0, 2), 2}});
        const auto told = press();
        QVERIFY(told && told->contains(QStringLiteral("Không đọc được hoá đơn")));
        QVERIFY(kitchen.requestsTo(confirmPath).isEmpty());
        QVERIFY(collectionKept());
        QVERIFY(!inFlight());
    }

    // A cancellation pressed again while an earlier one waits: the bill judges the earlier one
    // first, and the same cancellation already applied is not sent again.
    void cancellationPressedAgainIsNotAppliedTwice() {
        kitchen.onBill[1] = 3;
        kitchen.answersLost = 1;
        // The bill cannot be read right after the lost answer: the cancellation stays waiting.
        int billReads = 0;
        kitchen.rest->handler = [&, inner = kitchen.rest->handler](const HttpRequest& r) {
            if (r.url.contains(billPath) && ++billReads == 1)
                return FakeTransport::reply(500, "{}");
            return inner(r);
        };
        const std::vector<ProductCheckoutModel> lines{billLine(1, -2)};
        QVERIFY(
            await(homeProvider().cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines)));
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        const auto again =
            await(homeProvider().cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines));
        QVERIFY(again && again->contains(QStringLiteral("Hoá đơn cho thấy các món đã được huỷ")));
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QCOMPARE(kitchen.onBill[1], 1);
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
    }

    // Nothing on screen promises what only a server with keys can do.
    void noPromiseOfKeys() {
        kitchen.confirm = {FakeTransport::dropped()};
        collect({{dish(1, 0, 2), 1}});
        const auto told = press();
        QVERIFY(told);
        QVERIFY2(!told->contains(QStringLiteral("không bị gọi trùng")), qPrintable(*told));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenWithoutKeys)

} // namespace test_kitchen_without_keys

#include "test_kitchen_without_keys.moc"
