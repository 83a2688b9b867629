/*
 * Runs whole kitchen sendings and cancellations against scripted server, printer and dialog
 * answers, then checks what was requested, shown, logged and stored. A sending test fills the
 * collection with collect and passes the result to send, while cancellations call
 * cancelDishInOrder on the home provider. The outcome is an optional text: nullopt for full
 * success, otherwise the message for the waiter. The tests share the fixture's kitchen, dialogs
 * and local storage, which startSending and stopSending set up and clear around each run, so
 * answers are queued before the call and storage is read after it.
 */
#include "base/models/kitchen_sending_model.h"
#include "send_fixture.h"
#include "test_registry.h"

namespace test_kitchen_send {

// Sending the collected dishes to the kitchen and cancelling ordered dishes: printers first,
// then the server, the collection, the ticket with its retries, and the history.
class TestKitchenSend : public QObject, SendFixture {
    Q_OBJECT

    const QString ticketKept = QStringLiteral(
        "Phiếu chưa in được giữ lại trên đơn bàn: khi máy in sẵn sàng, bấm \"In lại phiếu\" trong "
        "giỏ hàng (tab món đã gọi), chỉ máy in còn thiếu phiếu mới in");
    // Built from ticketKept, so it must stay declared after it: members are initialised in order
    // of declaration. The retry dialog shows notPrinted alone, while this longer text is the
    // result once the waiter gives up.
    const QString notPrintedKept = notPrinted + QLatin1Char('\n') + ticketKept;

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { startSending(); }
    void cleanup() { stopSending(); }

    // The dish has printer type 2, whose printer listens on 9100, so the check before the sending
    // fails. Nothing may have changed by then: no order, no ticket, no history, and the dishes are
    // still collected.
    void printerProblemSendsNothingAndKeepsTheCollection() {
        kitchen.printers->unreachablePorts = {9100};
        const auto products = collect({{dish(1, 0, 2), 2}});
        QCOMPARE(send(products), std::optional(QStringLiteral(
                                     "Không kết nối được máy in\nVui lòng kiểm tra lại!")));
        QVERIFY(kitchen.requestsTo(QStringLiteral("/v1/confirm-orders")).isEmpty());
        QVERIFY(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order")).isEmpty());
        QVERIFY(collectionKept());
        QVERIFY(localStorageProvider().getOrderTimes().empty());
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    void successSendsClearsPrintsAndRecords() {
        const auto products = collect({{dish(1, 0, 2), 3}, {dish(2, 0, std::nullopt), 1}});
        // Taken before the sending, as a lower bound for the recorded time.
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(send(products), std::nullopt);

        const auto confirms = kitchen.requestsTo(QStringLiteral("/v1/confirm-orders"));
        QCOMPARE(confirms.size(), 1);
        const rec::Json body = rec::parse(confirms[0].body);
        QCOMPARE(body["order_id"], 41);
        // Compared as text to require a floating-point total: an integer would be dumped as
        // 200000, without the .0.
        QCOMPARE(body["total"].dump(), "200000.0");
        // The items travel as a JSON text inside the JSON body, so they have to be parsed a second
        // time.
        const rec::Json items = rec::Json::parse(body["items"].get<std::string>());
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[0]["menuItem_id"], 1);
        QCOMPARE(items[0]["quantity"], 3);
        QCOMPARE(items[1]["quantity"], 1);

        // Once the server has accepted the dishes they must leave the collection, or the next
        // sending would order them again.
        QVERIFY(!collectionKept());

        const auto prints = kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"));
        QCOMPARE(prints.size(), 1);
        const rec::Json ticket = rec::parse(prints[0].body);
        QCOMPARE(ticket["status"], 2);
        QCOMPARE(ticket["description"], "ít cay");
        QCOMPARE(ticket["order"]["order_time"], 3);      // the server's sending number
        QCOMPARE(ticket["infoPrint"].size(), size_t(2)); // all printers, not only those tried
        QCOMPARE(ticket["orderLineItems"][0]["count"], 3);
        // The retry dialog belongs to failed prints; a first print that works must not raise it.
        QVERIFY(dialogs->confirmActions.isEmpty());
        QVERIFY(kitchen.logs().isEmpty());

        // The sending is stored as one record for the order, with an entry for each dish that
        // carries its quantity and the note of the whole sending.
        const auto history = localStorageProvider().getOrderTimes();
        QCOMPARE(history.size(), size_t(1));
        QCOMPARE(history[0].orderId, 41);
        const auto& entries = history[0].products;
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].productId, 1);
        QCOMPARE(entries[0].numberOfProduct, 3);
        QCOMPARE(entries[1].productId, 2);
        QCOMPARE(entries[1].numberOfProduct, 1);
        for (const auto& entry : entries) {
            QCOMPARE(entry.note, std::optional(QStringLiteral("ít cay")));
            QCOMPARE(entry.time, entries[0].time); // one time for the whole sending
            // The bound is loosened by one millisecond, so an entry stamped up to 1 ms before the
            // captured time still passes.
            QVERIFY(entry.time.dateTime >= before.addMSecs(-1));
        }
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    // An empty note is a value of its own: it must reach the ticket and the history as an empty
    // text, not as null or a missing note.
    void emptyNoteIsSentEmpty() {
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}}), QString()), std::nullopt);
        const rec::Json ticket =
            rec::parse(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        QCOMPARE(ticket["description"], "");
        QCOMPARE(localStorageProvider().getOrderTimes()[0].products[0].note,
                 std::optional(QString()));
    }

    // Each failed print raises one dialog, and each "retry" answer causes one more print. In the
    // second row three failed prints meet the answers true, true, false, which makes three
    // dialogs, and the logged number is 3. In the first row one dialog leads to the print that
    // works, so the number is 1.
    void printRetries_data() {
        QTest::addColumn<QList<bool>>("printAnswers");  // the server's answer to each print
        QTest::addColumn<QList<bool>>("waiterAnswers"); // the retry dialog's answers
        QTest::addColumn<std::optional<QString>>("result");
        QTest::addColumn<QString>("logAction");
        QTest::addColumn<QString>("logMessage");
        QTest::newRow("second print works")
            << QList{false, true} << QList{true} << std::optional<QString>()
            << QStringLiteral("Thử in lại - Gọi món") << QStringLiteral("Lần thứ 1 - true");
        QTest::newRow("two retries then later")
            << QList{false, false, false} << QList{true, true, false}
            << std::optional(notPrintedKept) << QStringLiteral("Huỷ in lại - Gọi món")
            << QStringLiteral("Lần thứ 3 - false");
        QTest::newRow("later at once")
            << QList{false} << QList{false} << std::optional(notPrintedKept)
            << QStringLiteral("Huỷ in lại - Gọi món") << QStringLiteral("Lần thứ 1 - false");
    }
    void printRetries() {
        QFETCH(QList<bool>, printAnswers);
        QFETCH(QList<bool>, waiterAnswers);
        QFETCH(std::optional<QString>, result);
        QFETCH(QString, logAction);
        QFETCH(QString, logMessage);
        // Turns the flags into the server's print answers, where the body "1" means printed and
        // "0" means not printed.
        for (bool printed : printAnswers)
            kitchen.print.push_back(FakeTransport::reply(200, printed ? "1" : "0"));
        dialogs->actionAnswers.assign(waiterAnswers.begin(), waiterAnswers.end());

        QCOMPARE(send(collect({{dish(1, 0, 2), 2}})), result);

        // The number of requests must equal the number of queued answers, which catches both a
        // retry too many and one too few.
        QCOMPARE(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order")).size(),
                 printAnswers.size());
        QCOMPARE(dialogs->confirmActions.size(), waiterAnswers.size());
        for (const auto& dialog : dialogs->confirmActions) {
            QCOMPARE(dialog.title, QStringLiteral("Chú ý"));
            QCOMPARE(dialog.body, notPrinted);
            QCOMPARE(dialog.actionTitle, QStringLiteral("Thử in lại"));
            // A touch screen has no back key: the way out is a button.
            QVERIFY(!dialog.notCancel);
            QCOMPARE(dialog.cancelTitle, QStringLiteral("Để sau"));
        }
        // The action tells how the retries ended: one text for a retry that printed, another for
        // the waiter putting it off.
        const auto retryLogs = kitchen.logsWithAction(logAction);
        QCOMPARE(retryLogs.size(), 1);
        QCOMPARE(jsonText(retryLogs[0]["error_message"]), logMessage);
        QCOMPARE(retryLogs[0]["order"]["id"], 41);
        // The dishes are with the server whatever became of the ticket, and a ticket no printer
        // took is kept on the order until one does.
        QVERIFY(!collectionKept());
        QCOMPARE(localStorageProvider().getOrderTimes()[0].products[0].numberOfProduct, 2);
        // result holds a text exactly when the waiter gave up, so that case expects one kept
        // ticket and a successful retry expects none.
        QCOMPARE(localStorageProvider().getUnprintedTickets(order.id).size(),
                 size_t(result ? 1 : 0));
    }

    // A refusal puts the dishes back into the collection, with the server's own words; without
    // an answer, or when the server failed after it may have taken them (5xx), they stay in
    // flight, out of the collection, until the server answers.
    void failedSendingKeepsTheDishes_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("inFlight");
        // Appended after the error text in the two rows where the server may already have the
        // dishes; it tells the waiter that sending again will not order them twice.
        const QString unknown = QStringLiteral(
            "Chưa rõ máy chủ đã nhận món hay chưa: bấm \"Gọi món\" để gửi lại, món không bị gọi "
            "trùng");
        // The message has two parts, a fixed first line and the "message" field of the answer. The
        // 404 row below has no such field and yields just the text for its status.
        QTest::newRow("refused with the server's words")
            << QList{FakeTransport::reply(400, R"({"status":400,"message":"Món đã ngừng bán"})")}
            << QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!\nMón đã ngừng bán") << false;
        QTest::newRow("not found") << QList{FakeTransport::reply(404, "{}")}
                                   << QStringLiteral("Không có dữ liệu") << false;
        QTest::newRow("server error")
            << QList{FakeTransport::reply(500, "{}")}
            << QStringLiteral("Sự cố khi kết nối tới máy chủ\n") + unknown << true;
        // A dropped connection may have delivered the request before it broke, so the outcome is
        // unknown. A refused one, as in the next row, never carried it, so the dishes can go
        // straight back to the collection.
        QTest::newRow("server closes every attempt")
            << QList{FakeTransport::dropped(), FakeTransport::dropped(), FakeTransport::dropped()}
            << QStringLiteral("Connection reset by peer\n") + unknown << true;
        QTest::newRow("never reached the server")
            << QList{FakeTransport::refused(), FakeTransport::refused(), FakeTransport::refused()}
            << QStringLiteral("Connection refused\nMáy chủ chưa nhận được các món này: món đã về "
                              "lại giỏ hàng, bấm \"Gọi món\" để gửi lại")
            << false;
    }
    void failedSendingKeepsTheDishes() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(QString, message);
        QFETCH(bool, inFlight);
        kitchen.confirm.assign(answers.begin(), answers.end());
        const auto products = collect({{dish(1, 0, 2), 1}});
        QCOMPARE(send(products), std::optional(message));
        // The dishes must be in exactly one place, either in the collection or in flight. In both
        // they could be ordered twice, in neither they would be lost.
        QCOMPARE(collectionKept(), !inFlight);
        // A sending in flight is stored under its kind and order id, and its body must still hold
        // the very products that were collected.
        const auto kept = localStorageProvider().getPendingSending(sending_kind::order, order.id);
        QCOMPARE(kept.has_value(), inFlight);
        if (kept)
            QCOMPARE(rec::fromJsonText<KitchenSendingModel>(kept->body).products, products);
        else
            QCOMPARE(localStorageProvider().getProductsSelecting().front().products, products);
        // Without an acceptance from the server the kitchen must get no ticket and the history no
        // entry.
        QVERIFY(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order")).isEmpty());
        QVERIFY(localStorageProvider().getOrderTimes().empty());
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    // Status 200 alone means that the dishes were taken. The rows cover text that is not JSON,
    // JSON that breaks off, and valid JSON whose status is a text.
    void acceptedSendingWithUnreadableAnswerStillClearsTheCollection_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("<html>OK</html>");
        QTest::newRow("cut off") << QByteArray("{\"status\":200,\"times_or");
        QTest::newRow("wrong shape") << QByteArray(R"({"status":"ok"})");
    }
    void acceptedSendingWithUnreadableAnswerStillClearsTheCollection() {
        QFETCH(QByteArray, body);
        kitchen.confirm = {FakeTransport::reply(200, body)};
        // An unreadable answer is not reported to the waiter, since a message of failure would
        // invite a second order of the same dishes.
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::nullopt);
        QVERIFY(!collectionKept());
        const rec::Json ticket =
            rec::parse(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        // The sending number comes from the answer that could not be read, so the ticket is
        // printed without one.
        QVERIFY(ticket["order"]["order_time"].is_null());
        QCOMPARE(localStorageProvider().getOrderTimes()[0].products.size(), size_t(1));
        QCOMPARE(kitchen.logsWithAction(QStringLiteral("Gọi món")).size(), 1); // still logged
    }

    void damagedLoginSendsNothingAndKeepsTheCollection() {
        const auto products = collect({{dish(1, 0, 2), 1}});
        // Writes raw text in place of a login model, to store a record that cannot be parsed. It
        // comes after collect, so the damage is met by the sending itself.
        localStorageProvider().writeText(LocalStorage::dataLogin, QStringLiteral("{not json"));
        // Requires some message but leaves its wording open.
        QVERIFY(send(products).has_value());
        QVERIFY(kitchen.requestsTo(QStringLiteral("/v1/confirm-orders")).isEmpty());
        QVERIFY(collectionKept());
    }

    // Repeated attempts of one sending must share a key, so that the server can recognise them as
    // the same order. A new sending needs a new key even for identical dishes, or it would pass
    // for a repeat of the first.
    void idempotencyKeyIsOnePerSending() {
        // Two refusals and then an acceptance make three requests for the first sending. The
        // second one adds a single request, hence four in total, with keys 0 to 2 equal and key 3
        // different.
        kitchen.confirm = {FakeTransport::refused(), FakeTransport::refused(),
                           kitchen.confirmDefault};
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::nullopt);
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::nullopt);
        const auto confirms = kitchen.requestsTo(QStringLiteral("/v1/confirm-orders"));
        QCOMPARE(confirms.size(), 4);
        QByteArrayList keys;
        for (const HttpRequest& request : confirms)
            keys.append(headerValue(request.headers, "Idempotency-Key"));
        // QUuid::fromString gives a null id for malformed text, so this checks that the key is a
        // well-formed UUID.
        QVERIFY(!QUuid::fromString(QString::fromLatin1(keys[0])).isNull());
        QCOMPARE(keys[1], keys[0]);
        QCOMPARE(keys[2], keys[0]);
        QVERIFY(keys[3] != keys[0]);
        QVERIFY(!QUuid::fromString(QString::fromLatin1(keys[3])).isNull());
    }

    void cancellationSendsNegativeQuantitiesAndRecordsThem() {
        localStorageProvider().updateProductsSelecting(
            order.id, dish(9, 0, 2)); // untouched by a cancellation
        // The print fails once and the waiter chooses "later", while the order request is refused
        // once before it is accepted. One run thus covers the retried request and the kept ticket.
        dialogs->actionAnswers = {false};
        kitchen.print = {FakeTransport::reply(200, "0")};
        kitchen.confirm = {FakeTransport::refused(), kitchen.confirmDefault};
        const auto result = await(homeProvider().cancelDishInOrder(
            QStringLiteral("Khách đổi món"), order, {billLine(1, -2), billLine(2, -1)}));
        QCOMPARE(result, std::optional(QStringLiteral("Đã huỷ món, nhưng không thể in hoá đơn\n") +
                                       ticketKept));

        const auto confirms = kitchen.requestsTo(QStringLiteral("/v1/confirm-orders"));
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(headerValue(confirms[1].headers, "Idempotency-Key"),
                 headerValue(confirms[0].headers, "Idempotency-Key"));
        // Needed beside the comparison above, because two missing keys would be equal as well.
        QVERIFY(!headerValue(confirms[0].headers, "Idempotency-Key").isEmpty());
        const rec::Json body = rec::parse(confirms[1].body);
        // The cancelled quantities are negative, but the total is sent as zero and not as a
        // negative sum.
        QCOMPARE(body["total"].dump(), "0.0");
        const rec::Json items = rec::Json::parse(body["items"].get<std::string>());
        QCOMPARE(items[0]["quantity"], -2);
        QCOMPARE(items[1]["quantity"], -1);

        const rec::Json ticket =
            rec::parse(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        QCOMPARE(ticket["status"], 3);
        QCOMPARE(ticket["content_cancel_order"], "Khách đổi món");
        QCOMPARE(ticket["orderLineItems"][0]["count"], -2);

        QCOMPARE(dialogs->confirmActions.size(), 1);
        // Title and body differ from those of a failed sending, while the way out has the same
        // label.
        QCOMPARE(dialogs->confirmActions[0].title, QStringLiteral("Xác nhận"));
        QCOMPARE(dialogs->confirmActions[0].body,
                 QStringLiteral("Đã huỷ món, nhưng không thể in hoá đơn"));
        QCOMPARE(dialogs->confirmActions[0].cancelTitle, QStringLiteral("Để sau"));
        const auto logs = kitchen.logsWithAction(QStringLiteral("Huỷ in lại - Huỷ món"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(jsonText(logs[0]["error_message"]), QStringLiteral("Lần thứ 1 - false"));

        // The history keeps a cancellation as negative numbers, with the reason for it in the
        // place of the note.
        const auto entries = localStorageProvider().getOrderTimes()[0].products;
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries[0].productId, 1);
        QCOMPARE(entries[0].numberOfProduct, -2);
        QCOMPARE(entries[0].note, std::optional(QStringLiteral("Khách đổi món")));
        QCOMPARE(entries[1].numberOfProduct, -1);
        // The dish collected at the start must survive: an accepted cancellation, unlike an
        // accepted sending, does not empty the collection.
        QVERIFY(collectionKept());
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    // The printer types come from the cancelled lines. The line here belongs to the kitchen, so
    // the bar printer that is down is not contacted and cannot block the cancellation.
    void cancellationPrinterCheckUsesTheLinesTypes() {
        kitchen.printers->unreachablePorts = {9101}; // the bar printer is down
        const auto result =
            await(homeProvider().cancelDishInOrder(QStringLiteral("x"), order, {billLine(1, -1)}));
        QCOMPARE(result, std::nullopt); // the lines print in the kitchen only
        QCOMPARE(kitchen.printers->tried.size(), 1);
        QCOMPARE(kitchen.printers->tried[0].second, 9100);
    }

    // The event is back to normal when send returns, so it can be observed just through the
    // signal. The handler ignores normal and keeps the last other event it saw.
    void eventIsRaisedWhileSending() {
        HomeEvent seen = HomeEvent::normal;
        kitchen.printerQuery = {kitchen.printerQueryDefault};
        auto connection = connect(&homeProvider(), &HomeNotifier::stateChanged, this, [&] {
            if (homeProvider().state().event != HomeEvent::normal)
                seen = homeProvider().state().event;
        });
        send(collect({{dish(1, 0, 2), 1}}));
        // The handler holds a reference to the local variable seen, and its context object
        // outlives this function, so the connection has to be cut here.
        disconnect(connection);
        QCOMPARE(seen, HomeEvent::processOrder);
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenSend)

} // namespace test_kitchen_send

#include "test_kitchen_send.moc"
