#include "base/json/local_date_time.h"
#include "checkout_fixture.h"
#include "configs/app_config.h"
#include "core/network/app_exception.h"
#include "test_registry.h"
#include "ui/pages/checkout/checkout_flows.h"
#include "ui/pages/home/home_providers.h"

namespace test_checkout_payment {

namespace {

const QString paymentPath = QStringLiteral("/v1/in-bill-tmp");
const QString printerPath = QStringLiteral("/v2/list-table-using");
const QString payFailed = QStringLiteral("Thanh toán in bill lỗi");
const QString sendAgain =
    QStringLiteral("\nThanh toán chưa có kết quả: bấm Thanh toán để gửi lại đúng hoá đơn này.");
const QString reloaded = QStringLiteral(
    "\nHoá đơn và ưu đãi đã được tải lại, vui lòng kiểm tra rồi bấm Thanh toán lại.");
const QByteArray keyHeader = QByteArrayLiteral("Idempotency-Key");
// The confirmation that stays until tapped away names the table (and, paid by this press, the
// amount on screen).
const QString paidTable = QStringLiteral("Đã thanh toán bàn A3");
const QString reprint = QStringLiteral("In lại hoá đơn");

QByteArray keyOf(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers)
        if (name == keyHeader)
            return value;
    return {};
}

rec::Json parseText(const char* text) {
    return rec::parse(QByteArray(text));
}

std::vector<std::string> keysOf(const rec::Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

} // namespace

// The guest's rating, the payment request, and what the device keeps and forgets after it.
class TestCheckoutPayment : public QObject, CheckoutFixture {
    Q_OBJECT

    std::unique_ptr<CheckoutViewModel> screen;

    CheckoutNotifier& notifier() { return screen->notifier(); }
    const CheckoutState& state() { return notifier().state(); }

    void billPrinters(const std::vector<rec::Json>& printers) {
        kitchen.printerQueryDefault = FakeTransport::reply(
            200, QByteArray::fromStdString(printerAnswer(list(printers)).dump()));
    }
    void payAnswer(Answer answer) { defaults[paymentPath] = std::move(answer); }

    // Stored choices and request history of this order and of another one, and a dish
    // collected for this order: what a payment may and may not touch.
    void storeOrderData() {
        InfoPolicyCheckoutModel choices;
        choices.orderId = order.id;
        choices.pointUse = 3;
        localStorageProvider().updatePolicyCheckout(order.id, choices);
        choices.orderId = 77;
        localStorageProvider().updatePolicyCheckout(77, choices);
        const ProductOrderTimeModel sent{10, 2, LocalDateTime::now(), QString()};
        localStorageProvider().updateOrderTime(order.id, sent);
        localStorageProvider().updateOrderTime(77, sent);
        ProductModel dish;
        dish.id = 12;
        dish.unitPrice = QStringLiteral("30000");
        localStorageProvider().updateProductsSelecting(order.id, dish);
    }
    bool orderDataKept() {
        const auto times = localStorageProvider().getOrderTimes();
        return localStorageProvider().getPolicyCheckoutOf(order.id).has_value() &&
               std::any_of(times.begin(), times.end(),
                           [&](const OrderTimeModel& t) { return t.orderId == order.id; });
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        install();
        billPrinters({printerJson(9200, 1)});
        payAnswer(FakeTransport::reply(200, " 1\n"));
        screen = std::make_unique<CheckoutViewModel>();
        await(notifier().init(order));
        dialogs->processingMessages.clear();
    }
    void cleanup() {
        screen.reset();
        uninstall();
    }

    // The rating travels as the guest left it: nothing touched is null; ticks keep their order
    // and a second tick removes the text.
    void ratingBody_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("comment");
        QTest::newRow("untouched") << QStringList{} << QByteArray("null");
        QTest::newRow("stars, two ticks and an opinion")
            << QStringList{"star:4", "tick:Phục vụ nhanh", "tick:Đồ ăn ngon", "idea:Rất ổn"}
            << QByteArray(R"({"star":4,"comment_checkbox":["Phục vụ nhanh","Đồ ăn ngon"],)"
                          R"("textarea":"Rất ổn"})");
        QTest::newRow("second tick removes")
            << QStringList{"tick:Đồ ăn ngon", "tick:Phục vụ nhanh", "tick:Đồ ăn ngon", "star:2",
                           "star:5"}
            << QByteArray(R"({"star":5,"comment_checkbox":["Phục vụ nhanh"],"textarea":null})");
        QTest::newRow("reset after a rating")
            << QStringList{"star:3", "idea:x", "reset"} << QByteArray("null");
    }
    void ratingBody() {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, comment);
        for (const QString& step : steps) {
            const QString value = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QStringLiteral("star")))
                screen->changeCommentStar(value.toInt());
            else if (step.startsWith(QStringLiteral("tick")))
                screen->changeCommentCheckbox(value);
            else if (step.startsWith(QStringLiteral("idea")))
                screen->changeCommentIdea(value);
            else
                screen->resetComment();
        }
        QVERIFY(await(notifier().onPayment(order)).paid);
        QCOMPARE(lastBody(paymentPath)["comment"], rec::parse(comment));
    }

    void bodyCarriesTheBillInItsKeyOrder() {
        LoginRepository login;
        login.restaurant = RestaurantModel{};
        login.restaurant->name = QStringLiteral("Nhà hàng Mirelo");
        localStorageProvider().setDataLogin(login);
        rec::Json noPrinterType = line(12, 1, 30);
        noPrinterType.erase("printer_type");
        answer(billPath, 200, bill({line(10, 2, 120), noPrinterType}));
        answer(policyPath, 200, granted({voucher("Giảm 10%", 15)}, rec::Json::array({7})));
        billPrinters({printerJson(9200, 1), printerJson(9201, 1)});
        await(notifier().init(order));
        answerOnce(
            couponPath,
            FakeTransport::reply(
                200, QByteArray::fromStdString(
                         coupons({policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)})})
                             .dump())));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("GIAM"), order)), std::nullopt);
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);

        QVERIFY(await(notifier().onPayment(order)).paid);
        const rec::Json body = lastBody(paymentPath);
        QCOMPARE(keysOf(body),
                 (std::vector<std::string>{"restaurant", "order", "infoPrint", "orderLineItems",
                                           "vouchers", "createVouchers", "comment", "order_id"}));
        QCOMPARE(body["restaurant"], rec::encode(login.restaurant));
        QCOMPARE(body["order"], parseText(R"({"code":"DH000041","table_name":"A3"})"));
        QCOMPARE(body["infoPrint"], list({printerJson(9200, 1), printerJson(9201, 1)}));
        QCOMPARE(body["orderLineItems"][0],
                 parseText(R"({"id":10,"name":"Món","price":"60000.00","dollarSign":"vnđ",)"
                           R"("count":2,"unit":"phần","tax":0.0,"printer_type":2})"));
        QCOMPARE(body["orderLineItems"][1]["printer_type"], rec::Json());
        QCOMPARE(body["vouchers"], parseText(R"([{"name":"Giảm 10%","total":15.0}])"));
        QCOMPARE(body["createVouchers"], parseText("[7]"));
        QCOMPARE(body["order_id"], rec::Json(41));
        QCOMPARE(requestsTo(paymentPath).last().method, QByteArray("POST"));
    }

    // Every ending: the message after the processing dialog closed, what was asked of the
    // printers and the server, and the order's stored data deleted only when paid.
    void outcomes_data() {
        QTest::addColumn<QList<int>>("printerPorts");
        QTest::addColumn<QList<int>>("unreachable");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("message"); // "" when none is shown
        const QList<int> one{9200};
        const auto refusal = [](const char* message) {
            return QByteArray(R"({"status":409,"message":")") + message + "\"}";
        };
        QTest::newRow("no bill printer")
            << QList<int>{} << QList<int>{} << 200 << QByteArray("1") << QList<int>{} << 0 << false
            << "Máy in chưa được thiếp lập";
        QTest::newRow("second of two unreachable")
            << QList<int>{9200, 9201} << QList<int>{9201} << 200 << QByteArray("1")
            << QList<int>{9200, 9201} << 0 << false
            << "Không kết nối được máy in\nVui lòng kiểm tra lại!";
        QTest::newRow("first of two unreachable")
            << QList<int>{9200, 9201} << QList<int>{9200} << 200 << QByteArray("1")
            << QList<int>{9200} << 0 << false
            << "Không kết nối được máy in\nVui lòng kiểm tra lại!";
        // The server may have recorded the payment before it failed: kept, like a lost answer.
        QTest::newRow("status 500") << one << QList<int>{} << 500 << QByteArray() << one << 1
                                    << false << "Sự cố khi kết nối tới máy chủ" + sendAgain;
        QTest::newRow("status 400 with the server's words")
            << one << QList<int>{} << 400 << refusal("Ý kiến khách quá dài") << one << 1 << false
            << QStringLiteral("Có lỗi xảy ra, vui lòng thử lại!\nÝ kiến khách quá dài");
        QTest::newRow("200 with 2") << one << QList<int>{} << 200 << QByteArray("2") << one << 1
                                    << false << payFailed + sendAgain;
        QTest::newRow("200 with true") << one << QList<int>{} << 200 << QByteArray("true") << one
                                       << 1 << false << payFailed + sendAgain;
        QTest::newRow("200 empty") << one << QList<int>{} << 200 << QByteArray() << one << 1
                                   << false << payFailed + sendAgain;
        QTest::newRow("200 not a number")
            << one << QList<int>{} << 200 << QByteArray("<html>ok</html>") << one << 1 << false
            << payFailed + sendAgain;
        QTest::newRow("200 with 1") << one << QList<int>{} << 200 << QByteArray(" 1 ") << one << 1
                                    << true << paidTable + ": " + AppConfig::currencyFormat(165);
        // Paid from another device, or by a press whose answer was lost: paid all the same.
        QTest::newRow("409 paid already")
            << one << QList<int>{} << 409 << refusal("Đơn bàn đã được thanh toán") << one << 1
            << true << paidTable + "\nĐơn bàn đã được thanh toán";
        QTest::newRow("409 bill changed")
            << one << QList<int>{} << 409
            << refusal("Hoá đơn đã thay đổi, vui lòng tải lại hoá đơn") << one << 1 << false
            << "Hoá đơn đã thay đổi, vui lòng tải lại hoá đơn" + reloaded;
        QTest::newRow("409 discounts changed")
            << one << QList<int>{} << 409 << refusal("Ưu đãi đã thay đổi, vui lòng bấm Áp dụng lại")
            << one << 1 << false << "Ưu đãi đã thay đổi, vui lòng bấm Áp dụng lại" + reloaded;
    }
    void outcomes() {
        QFETCH(QList<int>, printerPorts);
        QFETCH(QList<int>, unreachable);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QList<int>, tried);
        QFETCH(int, payments);
        QFETCH(bool, paid);
        QFETCH(QString, message);
        std::vector<rec::Json> printers;
        for (int port : printerPorts)
            printers.push_back(printerJson(port, 1));
        billPrinters(printers);
        for (int port : unreachable)
            kitchen.printers->unreachablePorts.insert(port);
        payAnswer(FakeTransport::reply(status, answer));
        storeOrderData();
        const int billFetches = requestsTo(billPath).size();

        QCOMPARE(await(checkout_flows::pay(&notifier(), order)), paid);

        QCOMPARE(dialogs->processingMessages.first(), QStringLiteral("Đang xử lý thanh toán"));
        QVERIFY(!dialogs->processingShown);
        QCOMPARE(state().event, CheckoutEvent::normal);
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages[0].message, message);
        QCOMPARE(dialogs->messages[0].title, paid ? QStringLiteral("Đã thanh toán") : QString());
        QVERIFY(!dialogs->messages[0].overProcessing);
        QList<int> triedPorts;
        for (const auto& [address, port] : kitchen.printers->tried)
            triedPorts << port;
        QCOMPARE(triedPorts, tried);
        QVERIFY(requestsTo(printerPath).first().url.endsWith(QStringLiteral("printer_type=[1]")));
        QCOMPARE(requestsTo(paymentPath).size(), payments);
        // Another order's data and the dishes being collected are never touched.
        QVERIFY(localStorageProvider().getPolicyCheckoutOf(77).has_value());
        const auto times = localStorageProvider().getOrderTimes();
        QVERIFY(std::any_of(times.begin(), times.end(),
                            [](const OrderTimeModel& t) { return t.orderId == 77; }));
        QCOMPARE(localStorageProvider().getProductsSelecting().size(), size_t(1));
        QCOMPARE(orderDataKept(), !paid);
        // A changed bill is loaded again (its discounts applied again) before the message.
        const bool conflict = status == 409 && !paid;
        QCOMPARE(requestsTo(billPath).size(), billFetches + (conflict ? 1 : 0));
        // Only an answer that may not have been given keeps the payment for the next press.
        const bool refused = status >= 400 && status < 500 && status != 408;
        const bool kept = payments > 0 && !paid && !conflict && !refused;
        QCOMPARE(notifier().hasKeptPayment(order), kept);
    }

    // A payment whose answer was lost is sent again under the same key, on every retry and on
    // the next press with the same bill, so the server records and prints it once.
    void lostAnswerReusesTheKey() {
        answerOnce(paymentPath, FakeTransport::refused());
        answerOnce(paymentPath, FakeTransport::refused());
        answerOnce(paymentPath, FakeTransport::refused());
        storeOrderData();
        QVERIFY(!await(checkout_flows::pay(&notifier(), order)));
        QVERIFY(orderDataKept());
        const auto lost = requestsTo(paymentPath);
        QCOMPARE(lost.size(), 3);
        QVERIFY(!keyOf(lost[0]).isEmpty());
        QCOMPARE(keyOf(lost[1]), keyOf(lost[0]));
        QCOMPARE(keyOf(lost[2]), keyOf(lost[0]));

        // The app closed and the bill opened again: the same key.
        screen = std::make_unique<CheckoutViewModel>();
        await(notifier().init(order));
        QVERIFY(await(checkout_flows::pay(&notifier(), order)));
        QCOMPARE(keyOf(requestsTo(paymentPath).last()), keyOf(lost[0]));
        QVERIFY(!orderDataKept());
        QCOMPARE(localStorageProvider().getPendingSending(QStringLiteral("payment"), order.id),
                 std::nullopt);
    }

    // A server without keys would record a repeated payment again and print its bill twice: the
    // next press first asks whether the order is still open. Closed since means paid by the
    // lost press; still open means it never arrived and it goes once more; no list, nothing.
    void keptPaymentWithoutKeysAsksWhetherTheOrderClosed_data() {
        QTest::addColumn<QString>("orderList");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed since")
            << "closed" << 1 << true
            << paidTable + "\nĐơn bàn đã đóng trên máy chủ: lần thanh toán trước "
                           "đã được ghi nhận, không gửi lại.\nNếu hoá đơn chưa "
                           "được in, vui lòng in tại quầy thu ngân.";
        QTest::newRow("still open")
            << "open" << 2 << true << paidTable + "\nLần thanh toán trước của đơn bàn đã hoàn tất.";
        QTest::newRow("list unreadable")
            << "unreadable" << 1 << false
            << "Không kiểm tra được đơn bàn đã được thanh toán hay chưa nên chưa gửi lại thanh "
               "toán.\nVui lòng kiểm tra kết nối rồi bấm Thanh toán lại.";
    }
    void keptPaymentWithoutKeysAsksWhetherTheOrderClosed() {
        QFETCH(QString, orderList);
        QFETCH(int, payments);
        QFETCH(bool, paid);
        QFETCH(QString, message);
        kitchen.withoutKeys();
        answerOnce(paymentPath, FakeTransport::dropped());
        storeOrderData();
        QVERIFY(!await(checkout_flows::pay(&notifier(), order)));
        QCOMPARE(requestsTo(paymentPath).size(), 1);
        QVERIFY(dialogs->messages.last().message.endsWith(QStringLiteral(
            "bấm Thanh toán, máy sẽ hỏi máy chủ đơn bàn đã đóng chưa trước khi gửi lại.")));

        if (orderList == QStringLiteral("closed"))
            kitchen.printerQuery = {FakeTransport::reply(
                200, QByteArray::fromStdString(printerAnswer(rec::Json()).dump())
                         .replace("\"id\":41", "\"id\":40"))};
        else if (orderList == QStringLiteral("unreadable"))
            kitchen.printerQuery = {FakeTransport::reply(500, "{}")};
        answerOnce(paymentPath, FakeTransport::reply(200, "1"));
        using checkout_flows::PaymentStart;
        QCOMPARE(await(checkout_flows::startPayment(&notifier(), order)),
                 paid ? PaymentStart::paid : PaymentStart::handled);
        QCOMPARE(requestsTo(paymentPath).size(), payments);
        QCOMPARE(dialogs->messages.last().message, message);
        QCOMPARE(orderDataKept(), !paid);
    }

    // "Thanh toán" after a press whose answers were all lost: the kept payment goes first, as it
    // was sent and under its key, although the rating changed since; how it ends is told.
    void keptPaymentIsSettledFirst_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("message");
        using checkout_flows::PaymentStart;
        QTest::newRow("recorded") << 200 << QByteArray("1") << int(PaymentStart::paid)
                                  << paidTable + "\nLần thanh toán trước của đơn bàn đã hoàn tất.";
        QTest::newRow("paid already")
            << 409 << QByteArray(R"({"status":409,"message":"Đơn bàn đã được thanh toán"})")
            << int(PaymentStart::paid) << paidTable + "\nĐơn bàn đã được thanh toán";
        // The transport's own words, then the advice to press again.
        QTest::newRow("lost again") << 0 << QByteArray() << int(PaymentStart::handled) << sendAgain;
    }
    void keptPaymentIsSettledFirst() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, start);
        QFETCH(QString, message);
        for (int i = 0; i < 3; ++i)
            answerOnce(paymentPath, FakeTransport::refused());
        storeOrderData();
        QVERIFY(!await(checkout_flows::pay(&notifier(), order)));
        const HttpRequest lost = requestsTo(paymentPath).first();
        // The same path lists the table orders (refreshed once paid): printer lookups name types.
        const auto printerLookups = [this] {
            const auto requests = requestsTo(printerPath);
            return std::count_if(requests.begin(), requests.end(), [](const HttpRequest& r) {
                return r.url.contains(QStringLiteral("printer_type"));
            });
        };
        const auto lookupsBefore = printerLookups();

        screen = std::make_unique<CheckoutViewModel>();
        await(notifier().init(order));
        screen->changeCommentStar(5);
        dialogs->messages.clear();
        const bool lostAgain = status == 0;
        for (int i = 0; lostAgain && i < 3; ++i)
            answerOnce(paymentPath, FakeTransport::refused());
        payAnswer(FakeTransport::reply(status, answer));

        QCOMPARE(int(await(checkout_flows::startPayment(&notifier(), order))), start);
        const HttpRequest settled = requestsTo(paymentPath).last();
        QCOMPARE(keyOf(settled), keyOf(lost));
        QCOMPARE(settled.body, lost.body);
        QCOMPARE(printerLookups(), lookupsBefore);
        QCOMPARE(dialogs->messages.size(), 1);
        if (lostAgain)
            QVERIFY(dialogs->messages[0].message.endsWith(message));
        else
            QCOMPARE(dialogs->messages[0].message, message);
        QVERIFY(!dialogs->processingShown);
        QCOMPARE(orderDataKept(), lostAgain);
        QCOMPARE(notifier().hasKeptPayment(order), lostAgain);
    }

    // Choices changed since the last application: "Thanh toán" offers to apply them and does
    // not open the rating; once applied, it does.
    void choicesNotAppliedAreOfferedFirst() {
        answer(couponPath, 200,
               coupons({policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)})}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("GIAM"), order)), std::nullopt);
        answer(policyPath, 200, granted({voucher("Giảm 10%", 16.5)}));
        dialogs->actionAnswers = {true};
        using checkout_flows::PaymentStart;
        QCOMPARE(await(checkout_flows::startPayment(&notifier(), order)), PaymentStart::handled);
        QCOMPARE(dialogs->confirmActions.size(), 1);
        QCOMPARE(dialogs->confirmActions[0].actionTitle, QStringLiteral("Áp dụng"));
        QCOMPARE(requestsTo(policyPath).size(), 1);
        QCOMPARE(state().totalDiscount, 16.5);
        QVERIFY(requestsTo(paymentPath).isEmpty());
        QCOMPARE(await(checkout_flows::startPayment(&notifier(), order)), PaymentStart::rate);
        QCOMPARE(dialogs->confirmActions.size(), 1);
    }

    // A new key when the bill changed, or once the server has answered the earlier press.
    void newKeyAfterAnAnswerOrAnotherBill_data() {
        QTest::addColumn<QString>("between");
        QTest::newRow("rating changed after a lost answer") << "rating";
        QTest::newRow("server refused the earlier press") << "refused";
    }
    void newKeyAfterAnAnswerOrAnotherBill() {
        QFETCH(QString, between);
        if (between == QStringLiteral("rating")) {
            for (int i = 0; i < 3; ++i)
                answerOnce(paymentPath, FakeTransport::refused());
        } else {
            answerOnce(paymentPath, FakeTransport::reply(400));
        }
        QVERIFY(!await(checkout_flows::pay(&notifier(), order)));
        const QByteArray first = keyOf(requestsTo(paymentPath).first());
        if (between == QStringLiteral("rating"))
            screen->changeCommentStar(5);
        QVERIFY(await(checkout_flows::pay(&notifier(), order)));
        QVERIFY(keyOf(requestsTo(paymentPath).last()) != first);
    }

    void noNetworkSendsNothing() {
        pinger->reachable = false;
        storeOrderData();
        QVERIFY(!await(checkout_flows::pay(&notifier(), order)));
        QVERIFY(requestsTo(paymentPath).isEmpty());
        QVERIFY(requestsTo(printerPath).isEmpty());
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(orderDataKept());
    }

    // Paid: the table orders are fetched again and the home state starts afresh.
    void paidRebuildsTheHomeAndTheOrders() {
        const auto orderListFetches = [this] {
            int fetches = 0;
            for (const HttpRequest& request : requestsTo(printerPath))
                fetches += request.url.contains(QStringLiteral("type_order")) ? 0 : 1;
            return fetches;
        };
        const int before = orderListFetches();
        QVERIFY(homeProvider().state().orderSelect.has_value());
        QVERIFY(await(checkout_flows::pay(&notifier(), order)));
        QVERIFY(!homeProvider().state().orderSelect.has_value());
        QTRY_VERIFY(orderListFetches() > before);
    }

    // An answer that is neither 1 nor 0 is a failure; a bill that did not print is a payment
    // made, logged for support all the same. Neither record carries the body.
    void paymentIsLoggedWithoutItsBody_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("logged");
        QTest::newRow("unknown answer") << QByteArray("2") << false << payFailed;
        QTest::newRow("bill not printed")
            << QByteArray("0") << true << QStringLiteral("Đã thanh toán, hoá đơn chưa in được");
    }
    void paymentIsLoggedWithoutItsBody() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, paid);
        QFETCH(QString, logged);
        payAnswer(FakeTransport::reply(200, answer));
        screen->changeCommentIdea(QStringLiteral("bí mật của khách"));
        QCOMPARE(await(checkout_flows::pay(&notifier(), order)), paid);
        const auto logs = kitchen.logsWithAction(QStringLiteral("payment"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(jsonText(logs[0]["error_message"]), logged);
        QVERIFY(!QString::fromStdString(logs[0].dump()).contains(QStringLiteral("bí mật")));
    }

    // Answered 0 the payment is recorded and the order closed, only its bill did not print:
    // paid, and the order's choices, history and key are forgotten. Where the server honours
    // keys the bill is offered again under the payment's key, the same body, until it prints
    // or the waiter closes the offer; without keys a repeat would be another payment, so the
    // waiter is sent to the cashier.
    void unprintedBillIsPaid_data() {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QList<QByteArray>>("reprints"); // the answers of "In lại hoá đơn"
        QTest::addColumn<int>("offers");
        QTest::addColumn<QString>("told"); // the last message; "" when the offer was closed
        const QString printed = paidTable + ": " + AppConfig::currencyFormat(165) +
                                QStringLiteral("\nHoá đơn đã được in.");
        QTest::newRow("reprinted") << true << QList<QByteArray>{"1"} << 1 << printed;
        QTest::newRow("closed without a reprint") << true << QList<QByteArray>{} << 1 << QString();
        QTest::newRow("reprint not printed, then printed")
            << true << QList<QByteArray>{"0", "1"} << 2 << printed;
        QTest::newRow("reprint lost, then printed")
            << true << QList<QByteArray>{"lost", "1"} << 2 << printed;
        QTest::newRow("reprint refused")
            << true << QList<QByteArray>{"422"} << 1
            << paidTable + ": " + AppConfig::currencyFormat(165) +
                   QStringLiteral("\nCó lỗi xảy ra, vui lòng thử lại!\nĐã dùng khoá\nKhông in lại "
                                  "được hoá đơn: vui lòng in hoá đơn tại quầy thu ngân.");
        QTest::newRow("without keys")
            << false << QList<QByteArray>{} << 0
            << paidTable + ": " + AppConfig::currencyFormat(165) +
                   QStringLiteral("\nHoá đơn chưa in được: vui lòng in hoá đơn tại quầy thu ngân.");
    }
    void unprintedBillIsPaid() {
        QFETCH(bool, keys);
        QFETCH(QList<QByteArray>, reprints);
        QFETCH(int, offers);
        QFETCH(QString, told);
        if (!keys)
            kitchen.withoutKeys();
        storeOrderData();
        answerOnce(paymentPath, FakeTransport::reply(200, "0"));
        for (const QByteArray& reprinted : reprints) {
            if (reprinted == "lost") {
                for (int i = 0; i < 3; ++i)
                    answerOnce(paymentPath, FakeTransport::dropped());
            } else if (reprinted == "422") {
                answerOnce(paymentPath,
                           FakeTransport::reply(422, R"({"status":422,"message":"Đã dùng khoá"})"));
            } else {
                answerOnce(paymentPath, FakeTransport::reply(200, reprinted));
            }
            dialogs->actionAnswers.push_back(true);
        }

        QVERIFY(await(checkout_flows::pay(&notifier(), order)));

        QVERIFY(!orderDataKept());
        QCOMPARE(localStorageProvider().getPendingSending(QStringLiteral("payment"), order.id),
                 std::nullopt);
        QCOMPARE(dialogs->confirmActions.size(), offers);
        for (const auto& offer : dialogs->confirmActions) {
            QCOMPARE(offer.actionTitle, reprint);
            QCOMPARE(offer.cancelTitle, QStringLiteral("Đóng"));
            QVERIFY(offer.body.startsWith(paidTable + ": " + AppConfig::currencyFormat(165)));
            QVERIFY(!offer.overProcessing);
        }
        if (told.isEmpty())
            QVERIFY(dialogs->messages.isEmpty());
        else
            QCOMPARE(dialogs->messages.last().message, told);
        // Every reprint is the recorded payment again: its key and its body.
        const auto payments = requestsTo(paymentPath);
        for (const HttpRequest& again : payments) {
            QCOMPARE(keyOf(again), keyOf(payments.first()));
            QCOMPARE(again.body, payments.first().body);
        }
        QVERIFY(!dialogs->processingShown);
    }

    // The bill stays with the order it was opened for. The order leaves the home screen while
    // its payment waits (the open-order refresh found it closed): the payment ends as paid, the
    // reprint goes to that order, and the screen closes as paid, not as an order gone.
    void orderClosedElsewhereDuringAnUnprintedPayment() {
        storeOrderData();
        QSignalSpy paid(screen.get(), &CheckoutViewModel::paid);
        QSignalSpy gone(screen.get(), &CheckoutViewModel::orderClosed);
        answerOnce(paymentPath, FakeTransport::hang());
        answerOnce(paymentPath, FakeTransport::reply(200, "1"));
        dialogs->actionAnswers = {true};
        screen->pay();
        QTRY_COMPARE(requestsTo(paymentPath).size(), 1);
        homeProvider().changeOrderSelect(std::nullopt);
        QCOMPARE(gone.size(), 0);
        QCOMPARE(screen->title(), QStringLiteral("Thanh toán · Bàn A3"));
        kitchen.rest->release({200, "0", {}});
        QTRY_COMPARE(paid.size(), 1);
        QCOMPARE(gone.size(), 0);
        QCOMPARE(requestsTo(paymentPath).size(), 2);
        QCOMPARE(lastBody(paymentPath)["order_id"], rec::Json(order.id));
        QCOMPARE(dialogs->confirmActions.size(), 1);
        QVERIFY(dialogs->messages.last().message.endsWith(QStringLiteral("Hoá đơn đã được in.")));
        QVERIFY(!orderDataKept());
        QVERIFY(!notifier().hasKeptPayment(order));
    }

    // Closed elsewhere while the bill is open and nothing runs: the screen closes (the waiter
    // was told by the refresh); while an operation runs, once it has ended.
    void orderClosedElsewhereClosesTheScreen() {
        QSignalSpy gone(screen.get(), &CheckoutViewModel::orderClosed);
        answer(policyPath, 200, granted({voucher("Giảm 10%", 16.5)}));
        answer(couponPath, 200,
               coupons({policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)})}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("GIAM"), order)), std::nullopt);
        answerOnce(policyPath, FakeTransport::hang());
        auto applying = notifier().applyCustomerPolicy(order);
        QTRY_VERIFY(dialogs->processingShown);
        homeProvider().changeOrderSelect(std::nullopt);
        QCOMPARE(gone.size(), 0);
        kitchen.rest->release({409, R"({"status":409,"message":"Đơn bàn đã đóng"})", {}});
        QTRY_COMPARE(gone.size(), 1);
        QVERIFY(!dialogs->processingShown);

        // Another opening on another order: leaving it closes at once.
        homeProvider().changeOrderSelect(OrderModel{42, QStringLiteral("B1"), {}});
        CheckoutViewModel other;
        QSignalSpy otherGone(&other, &CheckoutViewModel::orderClosed);
        homeProvider().changeOrderSelect(std::nullopt);
        QCOMPARE(otherGone.size(), 1);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutPayment)

} // namespace test_checkout_payment

#include "test_checkout_payment.moc"
