#include "base/models/kitchen_sending_model.h"
#include "base/models/unprinted_ticket_model.h"
#include "core/network/server_wait.h"
#include "send_fixture.h"
#include "test_registry.h"

namespace test_kitchen_in_flight {

// A waiter's evening around a lost answer, a printer that drops tickets and a server that
// hangs: dishes in flight are never taken for collected ones, a ticket no printer took stays
// on the order until it is printed, and the waiter can always stop waiting.
class TestKitchenInFlight : public QObject, SendFixture {
    Q_OBJECT

    const QString confirmPath = QStringLiteral("/v1/confirm-orders");
    const QString printPath = QStringLiteral("/v2/print-in-bill-order");
    const QString sentUnanswered = QStringLiteral(
        "Chưa rõ máy chủ đã nhận món hay chưa: bấm \"Gọi món\" để gửi lại, món không bị gọi trùng");

    static QByteArray keyOf(const HttpRequest& request) {
        return headerValue(request.headers, "Idempotency-Key");
    }
    static rec::Json itemsOf(const HttpRequest& request) {
        return rec::Json::parse(rec::parse(request.body)["items"].get<std::string>());
    }
    std::vector<ProductModel> collected() const {
        const auto selections = localStorageProvider().getProductsSelecting();
        for (const auto& selection : selections)
            if (selection.orderId == order.id)
                return selection.products;
        return {};
    }
    std::optional<QString> press() {
        const auto products = collected();
        return await(homeProvider().processOrder(order, QStringLiteral("thêm"), products,
                                                 collectedTotal(products)));
    }
    // Sends 2 portions of dish 1 whose answer is lost on every attempt: the server has them.
    void sendWithLostAnswer() {
        kitchen.answersLost = 3;
        collect({{dish(1, 0, 2), 2}});
        const auto result = press();
        QVERIFY(result && result->endsWith(sentUnanswered));
        QCOMPARE(kitchen.accepted, 1);
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { startSending(); }
    void cleanup() {
        kitchen.rest->release({200, "{}", {}}); // nothing left hanging into the next test
        stopSending();
    }

    // The waiter edits the cart between the lost answer and the next press, then collects the
    // same dish again: the kept sending goes again under its key, the new portion as its own
    // sending, and the server has both.
    void recollectedDishReachesTheServerOnce_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("cache cleared") << QStringLiteral("clear");
        QTest::newRow("line deleted") << QStringLiteral("delete");
        QTest::newRow("quantity lowered") << QStringLiteral("lower");
    }
    void recollectedDishReachesTheServerOnce() {
        QFETCH(QString, edit);
        sendWithLostAnswer();
        // In flight: not a collected dish, so no edit of the cart can reach it.
        QVERIFY(collected().empty());
        if (edit == QStringLiteral("clear")) {
            localStorageProvider().clearCache();
        } else {
            homeProvider().changeOrderSelect(order);
            collect({{dish(1, 0, 2), 2}});
            const ProductModel line = collected().front();
            QCOMPARE(await(edit == QStringLiteral("delete")
                               ? homeProvider().deleteProductInOrder(line)
                               : homeProvider().removeProductInOrder(line)),
                     std::nullopt);
            if (edit == QStringLiteral("delete"))
                QVERIFY(collected().empty());
        }
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::order, order.id));
        collect({{dish(1, 0, 2), 1}});
        const int portionsPressed = collected().front().numberSelecting;

        QCOMPARE(press(), std::nullopt);

        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), 5); // 3 attempts lost, the kept sending again, the new one
        QCOMPARE(keyOf(confirms[3]), keyOf(confirms[0]));
        QVERIFY(keyOf(confirms[4]) != keyOf(confirms[0]));
        QCOMPARE(itemsOf(confirms[4])[0]["quantity"], portionsPressed);
        QCOMPARE(kitchen.accepted, 2);
        QVERIFY(collected().empty());
        QVERIFY(!localStorageProvider().getPendingSending(sending_kind::order, order.id));
        QCOMPARE(kitchen.requestsTo(printPath).size(), 2);
    }

    // "Để sau" keeps the ticket on the order; printed later under its sending's key, the
    // server is asked for exactly the same ticket, once it prints it is forgotten.
    void ticketLeftForLaterIsPrintedFromTheOrder() {
        kitchen.print = {FakeTransport::reply(200, "0")};
        dialogs->actionAnswers = {false}; // "Để sau"
        const auto result = send(collect({{dish(1, 0, 2), 2}}));
        QVERIFY(result && result->startsWith(notPrinted));
        QVERIFY(result->contains(QStringLiteral("In lại phiếu")));
        const auto kept = localStorageProvider().getUnprintedTickets(order.id);
        QCOMPARE(kept.size(), size_t(1));
        const auto ticket = rec::fromJsonText<UnprintedTicketModel>(kept[0].body);
        QCOMPARE(ticket.order, order);
        QCOMPARE(ticket.printStatus, 2);
        QCOMPARE(ticket.timesOrder, std::optional(3));
        QCOMPARE(ticket.products->front().numberSelecting, 2);

        // Still refused: the ticket stays, the waiter is told.
        kitchen.print = {FakeTransport::reply(200, "0")};
        const auto again = await(homeProvider().printTicketAgain(kept[0].key));
        QVERIFY(again && again->startsWith(QStringLiteral("Vẫn chưa in được phiếu")));
        QCOMPARE(localStorageProvider().getUnprintedTickets(order.id).size(), size_t(1));

        QCOMPARE(await(homeProvider().printTicketAgain(kept[0].key)), std::nullopt);
        const auto prints = kitchen.requestsTo(printPath);
        QCOMPARE(prints.size(), 3);
        for (const HttpRequest& print : prints) {
            QCOMPARE(keyOf(print), keyOf(kitchen.requestsTo(confirmPath).front()));
            QCOMPARE(print.body, prints[0].body);
        }
        QVERIFY(localStorageProvider().getUnprintedTickets().empty());
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    // Killed while the retry dialog was up: the ticket is on the order when the app starts.
    void ticketIsKeptBeforeThePrinterIsAsked() {
        std::vector<PendingSending> keptWhilePrinting;
        const auto serve = kitchen.rest->handler;
        kitchen.rest->handler = [&](const HttpRequest& request) {
            if (request.url.contains(printPath))
                keptWhilePrinting = localStorageProvider().getUnprintedTickets(order.id);
            return serve(request);
        };
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::nullopt);
        QCOMPARE(keptWhilePrinting.size(), size_t(1));
        QVERIFY(localStorageProvider().getUnprintedTickets().empty());
    }

    // The server took the dishes and never answers: "Huỷ chờ" lets the waiter go at once, the
    // key stays, and the next press gets the server's first answer instead of a second sending.
    void stoppedWaitKeepsTheSendingForTheNextPress() {
        bool firstCall = true;
        const auto serve = kitchen.rest->handler;
        kitchen.rest->handler = [&](const HttpRequest& request) -> FakeTransport::Answer {
            if (request.url.contains(confirmPath) && firstCall) {
                firstCall = false;
                kitchen.confirmAnswer(request); // applied by the server ...
                return FakeTransport::hang();   // ... whose answer never comes
            }
            return serve(request);
        };
        collect({{dish(1, 0, 2), 2}});
        std::optional<std::optional<QString>> result;
        const auto products = collected();
        // A named lambda: the coroutine reads its captures after the first suspension.
        const auto pressWaiting = [&]() -> QCoro::Task<> {
            result = co_await homeProvider().processOrder(order, QString(), products, 100000.0);
        };
        auto pressing = pressWaiting();
        QTRY_COMPARE(kitchen.requestsTo(confirmPath).size(), 1);
        QVERIFY(!result);

        ServerWait::instance().stopWaiting();
        QTRY_VERIFY(result.has_value());
        QVERIFY(result->has_value());
        QCOMPARE(**result, QStringLiteral("Đã huỷ chờ máy chủ\n") + sentUnanswered);
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
        QVERIFY(localStorageProvider().getPendingSending(sending_kind::order, order.id));

        QCOMPARE(press(), std::nullopt);
        QCOMPARE(kitchen.accepted, 1);
        const auto confirms = kitchen.requestsTo(confirmPath);
        QCOMPARE(confirms.size(), 2);
        QCOMPARE(keyOf(confirms[1]), keyOf(confirms[0]));
        QCOMPARE(kitchen.requestsTo(printPath).size(), 1);
    }

    // A server that does not answer the printer query is named as such, not as a printer.
    void silentServerIsNotAPrinterProblem_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<QString>("message");
        const QString silent = QStringLiteral(
            "Máy chủ không phản hồi\nVui lòng kiểm tra kết nối tới máy chủ rồi thử lại");
        QTest::newRow("time-out") << QList{FakeTransport::reply(408, "")} << silent;
        QTest::newRow("unreachable")
            << QList{FakeTransport::refused(), FakeTransport::refused(), FakeTransport::refused()}
            << silent;
        QTest::newRow("gateway") << QList{FakeTransport::reply(504, "")} << silent;
        QTest::newRow("server error")
            << QList{FakeTransport::reply(500, "{}")}
            << QStringLiteral("Có lỗi khi lấy thông tin máy in\nVui lòng thử lại!");
    }
    void silentServerIsNotAPrinterProblem() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(QString, message);
        kitchen.printerQuery.assign(answers.begin(), answers.end());
        QCOMPARE(send(collect({{dish(1, 0, 2), 1}})), std::optional(message));
        QVERIFY(kitchen.requestsTo(confirmPath).isEmpty());
        QCOMPARE(collected().size(), size_t(1));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenInFlight)

} // namespace test_kitchen_in_flight

#include "test_kitchen_in_flight.moc"
