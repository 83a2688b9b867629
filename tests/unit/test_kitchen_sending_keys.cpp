#include "base/models/kitchen_sending_model.h"
#include "refused_writes.h"
#include "send_fixture.h"
#include "test_registry.h"

#include <memory>

namespace test_kitchen_sending_keys {

namespace {

const QString confirmPath = QStringLiteral("/v1/confirm-orders");
const QString printPath = QStringLiteral("/v2/print-in-bill-order");
const QString sentUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận món hay chưa: bấm \"Gọi món\" để gửi lại, món không bị gọi trùng");
const QString cancelledUnanswered = QStringLiteral(
    "Chưa rõ máy chủ đã nhận yêu cầu huỷ hay chưa: vui lòng xem lại hoá đơn trước khi huỷ tiếp");

QByteArray keyOf(const HttpRequest& request) {
    return headerValue(request.headers, "Idempotency-Key");
}

rec::Json itemsOf(const HttpRequest& request) {
    return rec::Json::parse(rec::parse(request.body)["items"].get<std::string>());
}

QList<FakeTransport::Answer> lostEveryAttempt() {
    return {FakeTransport::dropped(), FakeTransport::dropped(), FakeTransport::dropped()};
}

} // namespace

// The key of a sending and what it sends are on the device from before the request leaves
// until the server has answered, so a lost answer, a restart or a failing store never makes
// the server take the same dishes twice.
class TestKitchenSendingKeys : public QObject, SendFixture {
    Q_OBJECT

    std::optional<PendingSending> pendingOrder() const {
        return localStorageProvider().getPendingSending(sending_kind::order, order.id);
    }
    std::vector<ProductModel> collected() const {
        const auto selections = localStorageProvider().getProductsSelecting();
        return selections.empty() ? std::vector<ProductModel>{} : selections.front().products;
    }
    std::optional<QString> cancel(const std::vector<ProductCheckoutModel>& lines) {
        return await(
            homeProvider().cancelDishInOrder(QStringLiteral("Khách đổi món"), order, lines));
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { startSending(); }
    void cleanup() { stopSending(); }

    void keyAndDishesAreStoredBeforeTheRequestLeaves() {
        std::optional<PendingSending> seen;
        const auto serve = kitchen.rest->handler;
        kitchen.rest->handler = [&](const HttpRequest& request) {
            if (request.url.contains(confirmPath))
                seen = pendingOrder();
            return serve(request);
        };
        QCOMPARE(send(collect({{dish(1, 0, 2), 3}, {dish(2, 0, 4), 1}}), QStringLiteral("ít cay")),
                 std::nullopt);

        QVERIFY(seen);
        const HttpRequest request = kitchen.requestsTo(confirmPath).front();
        QCOMPARE(seen->key.toUtf8(), keyOf(request));
        // The ticket goes under the same key, so the server prints it once at each printer.
        QCOMPARE(keyOf(kitchen.requestsTo(printPath).front()), keyOf(request));
        const auto stored = rec::fromJsonText<KitchenSendingModel>(seen->body);
        QCOMPARE(stored.products.size(), size_t(2));
        QCOMPARE(stored.products[0].numberSelecting, 3);
        QCOMPARE(stored.note, QStringLiteral("ít cay"));
        QCOMPARE(stored.total, 200000.0);
        // Answered: the row went with the collection.
        QVERIFY(!pendingOrder());
        QVERIFY(!collectionKept());
    }

    // The server applies the sending and its answer is lost on every attempt; then the same
    // run, or the app started again on the same store, presses "Gọi món" again.
    void lostAnswerIsSentAgainUnderItsKey_data() {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<bool>("dishAddedSince");
        QTest::newRow("same run") << false << false;
        QTest::newRow("after a restart") << true << false;
        QTest::newRow("after a restart, a dish added since") << true << true;
    }
    void lostAnswerIsSentAgainUnderItsKey() {
        QFETCH(bool, restart);
        QFETCH(bool, dishAddedSince);
        kitchen.answersLost = 3;
        const auto first = collect({{dish(1, 0, 2), 2}});
        const auto result = send(first, QStringLiteral("ít cay"));
        QVERIFY(result);
        QVERIFY2(result->endsWith(sentUnanswered), qPrintable(*result));
        QCOMPARE(kitchen.accepted, 1);
        QVERIFY(kitchen.requestsTo(printPath).isEmpty());
        // In flight: out of the collection, kept with the key.
        QCOMPARE(rec::fromJsonText<KitchenSendingModel>(pendingOrder()->body).products, first);
        QVERIFY(collected().empty());

        std::unique_ptr<HomeNotifier> restarted;
        if (restart) {
            LocalStorage::setDatabasePath(LocalStorage::databasePath()); // connection closed
            restarted = std::make_unique<HomeNotifier>(nullptr);
        }
        HomeNotifier& home = restart ? *restarted : homeProvider();
        if (dishAddedSince)
            localStorageProvider().updateProductsSelecting(order.id, dish(7, 0, 2));

        const auto shown = collected();
        QCOMPARE(
            await(home.processOrder(order, QStringLiteral("thêm"), shown, collectedTotal(shown))),
            std::nullopt);

        // The earlier sending went again as it was, under its key; the server applied it once.
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), dishAddedSince ? 5 : 4);
        QCOMPARE(keyOf(confirms[3]), keyOf(confirms[0]));
        QCOMPARE(confirms[3].body, confirms[0].body);
        QCOMPARE(kitchen.accepted, dishAddedSince ? 2 : 1);
        const auto prints = kitchen.requestsTo(printPath);
        QCOMPARE(prints.size(), dishAddedSince ? 2 : 1);
        QCOMPARE(rec::parse(prints[0].body)["description"], "ít cay");
        QCOMPARE(keyOf(prints[0]), keyOf(confirms[0]));
        if (dishAddedSince) {
            // The dish added since is a sending of its own, with the note typed now.
            QVERIFY(keyOf(confirms[4]) != keyOf(confirms[0]));
            const rec::Json items = itemsOf(confirms[4]);
            QCOMPARE(items.size(), size_t(1));
            QCOMPARE(items[0]["menuItem_id"], 7);
            QCOMPARE(rec::parse(confirms[4].body)["total"].dump(), "50000.0");
            QCOMPARE(rec::parse(prints[1].body)["description"], "thêm");
            QCOMPARE(keyOf(prints[1]), keyOf(confirms[4]));
        }
        QVERIFY(!collectionKept());
        QVERIFY(!pendingOrder());
        const auto history = localStorageProvider().getOrderTimes();
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history[0].products.size(), size_t(dishAddedSince ? 2 : 1));
        QCOMPARE(history[0].products[0].numberOfProduct, 2);
        QCOMPARE(history[0].products[0].note, std::optional(QStringLiteral("ít cay")));
        QCOMPARE(home.state().event, HomeEvent::normal);
    }

    // A refusal means the server did not apply it: the key goes. Without an answer, or after a
    // server error (it may have committed first), it stays.
    void answerDecidesWhetherTheKeyStays_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<bool>("keyKept");
        QTest::newRow("answer lost") << lostEveryAttempt() << true;
        QTest::newRow("never reached the server")
            << QList{FakeTransport::refused(), FakeTransport::refused(), FakeTransport::refused()}
            << false;
        QTest::newRow("time-out") << QList{FakeTransport::reply(408, "")} << true;
        QTest::newRow("bad gateway") << QList{FakeTransport::reply(502, "")} << true;
        QTest::newRow("unavailable") << QList{FakeTransport::reply(503, "")} << true;
        QTest::newRow("gateway time-out") << QList{FakeTransport::reply(504, "")} << true;
        QTest::newRow("server error") << QList{FakeTransport::reply(500, "{}")} << true;
        QTest::newRow("bad request") << QList{FakeTransport::reply(400, "{}")} << false;
        QTest::newRow("key used for another request")
            << QList{FakeTransport::reply(422, "{}")} << false;
    }
    void answerDecidesWhetherTheKeyStays() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(bool, keyKept);
        kitchen.confirm.assign(answers.begin(), answers.end());
        const auto products = collect({{dish(1, 0, 2), 1}});
        const auto failure = send(products);
        QVERIFY(failure);
        QCOMPARE(failure->endsWith(sentUnanswered), keyKept);
        QCOMPARE(pendingOrder().has_value(), keyKept);
        // Refused dishes are collected again; unanswered ones wait in flight.
        QCOMPARE(collected(), keyKept ? std::vector<ProductModel>{} : products);

        QCOMPARE(send(collected()), std::nullopt);
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(keyOf(confirms.back()) == keyOf(confirms.front()), keyKept);
        QCOMPARE(kitchen.accepted, 1);
        QVERIFY(!collectionKept());
        QVERIFY(!pendingOrder());
    }

    void laterDishesWaitUntilTheEarlierSendingIsSettled() {
        const auto lost = lostEveryAttempt();
        kitchen.confirm.assign(lost.begin(), lost.end());
        collect({{dish(1, 0, 2), 2}});
        QVERIFY(send(collected())->endsWith(sentUnanswered));
        const QByteArray firstKey = keyOf(kitchen.requestsTo(confirmPath).front());
        localStorageProvider().updateProductsSelecting(order.id, dish(7, 0, 2));

        // Sent again, and again no answer: nothing else goes.
        kitchen.confirm.assign(lost.begin(), lost.end());
        QVERIFY(send(collected())->endsWith(sentUnanswered));
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), 6);
        for (const HttpRequest& request : confirms)
            QCOMPARE(keyOf(request), firstKey);
        QCOMPARE(collected().size(), size_t(1));

        // Refused now: the key goes, its dishes join the collection again, and nothing else
        // goes in this press.
        kitchen.confirm = {FakeTransport::reply(400, "{}")};
        QVERIFY(send(collected()).has_value());
        QVERIFY(!pendingOrder());
        QCOMPARE(collected().size(), size_t(2));
        QCOMPARE(collected()[0].numberSelecting, 1); // dish 7, collected meanwhile
        QCOMPARE(collected()[1].numberSelecting, 2); // dish 1, back from the refused sending
        QCOMPARE(kitchen.requestsTo(confirmPath).size(), 7);

        // The next press sends them all as one new sending.
        QCOMPARE(send(collected()), std::nullopt);
        const HttpRequest last = kitchen.requestsTo(confirmPath).back();
        QVERIFY(keyOf(last) != firstKey);
        QCOMPARE(itemsOf(last).size(), size_t(2));
        QCOMPARE(kitchen.accepted, 1);
        QVERIFY(!collectionKept());
    }

    void storeThatCannotKeepTheKeySendsNothing() {
        const auto products = collect({{dish(1, 0, 2), 1}});
        {
            RefusedWrites refused(QStringLiteral("pending_sendings"), QStringLiteral("1"));
            QCOMPARE(send(products), std::optional(QStringLiteral(
                                         "Lỗi lưu trữ trên máy nên chưa gửi, vui lòng thử lại")));
        }
        QVERIFY(kitchen.requestsTo(confirmPath).isEmpty());
        QCOMPARE(collected(), products);
        const auto logs = kitchen.logsWithAction(QStringLiteral("Gọi món - lưu trên máy"));
        QCOMPARE(logs.size(), 1);
        QVERIFY(jsonText(logs[0]["error_message"]).contains(QStringLiteral("disk I/O error")));
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    void unreadableStoredSendingDoesNotHoldTheOrderBack() {
        localStorageProvider().putPendingSending(
            {sending_kind::order, order.id, QStringLiteral("k-damaged"), QStringLiteral("{not")});
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::nullopt);
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), 1);
        QVERIFY(keyOf(confirms[0]) != "k-damaged");
        QVERIFY(!pendingOrder());
        QCOMPARE(kitchen.logsWithAction(QStringLiteral("Gọi món - lưu trên máy")).size(), 1);
    }

    // A cancellation's key is kept with its lines until answered: the same lines again (as a
    // retry sends them) reuse it, other lines (the bill read again) replace it.
    void cancellationKeyFollowsItsLines() {
        const std::vector<ProductCheckoutModel> lines{billLine(1, -2)};
        const auto lost = lostEveryAttempt();
        kitchen.confirm.assign(lost.begin(), lost.end());
        QVERIFY(cancel(lines)->endsWith(cancelledUnanswered));
        const auto kept = localStorageProvider().getPendingSending(sending_kind::cancel, order.id);
        QVERIFY(kept);
        QCOMPARE(kept->body, rec::toJsonText(lines));
        QCOMPARE(kept->key.toUtf8(), keyOf(kitchen.requestsTo(confirmPath)[0]));

        // Other lines (the bill read again shows other quantities): a new key replaces the kept
        // one, and is kept while unanswered.
        auto other = lines;
        other[0].quantity = 1;
        kitchen.answersLost = 3;
        QVERIFY(cancel(other)->endsWith(cancelledUnanswered));
        const auto replaced =
            localStorageProvider().getPendingSending(sending_kind::cancel, order.id);
        QVERIFY(replaced);
        QVERIFY(replaced->key != kept->key);
        QCOMPARE(replaced->body, rec::toJsonText(other));

        // The same lines again reuse that key; answered, the row goes.
        QCOMPARE(cancel(other), std::nullopt);
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(keyOf(confirms.back()), replaced->key.toUtf8());
        QCOMPARE(kitchen.accepted, 1);
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));

        // A refused cancellation leaves no key behind either.
        kitchen.confirm = {FakeTransport::reply(400, "{}")};
        QVERIFY(cancel(lines).has_value());
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::cancel, order.id));
        // Cancelling never touches the order's kitchen sending.
        QVERIFY(!pendingOrder());
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenSendingKeys)

} // namespace test_kitchen_sending_keys

#include "test_kitchen_sending_keys.moc"
