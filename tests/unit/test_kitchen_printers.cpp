/*
 * Tests the printer lookup and the print request against scripted answers from FakeTransport.
 * Lookup tests go through printerBill to getPrinterBill on the home provider, while ticket tests
 * call OrderClient::processOrderInBill directly and so skip the lookup. A test queues answers in
 * printerQuery or print, or marks ports unreachable, then awaits the call and reads the recorded
 * requests, tried printers and logs. These all live in the one KitchenFixture, which is installed
 * before each run and removed after it, so a script has to be set inside the test, before the
 * call.
 */
#include "core/network/order_client.h"
#include "kitchen_fixture.h"
#include "test_registry.h"
#include "ui/pages/home/home_notifier.h"

namespace test_kitchen_printers {

// The printer lookup before a sending, and the print request itself.
class TestKitchenPrinters : public QObject {
    Q_OBJECT

    KitchenFixture kitchen;
    // The three values can be traced through the tests: 41 becomes type_order in the query and
    // order_id in the ticket, "A3,A7" becomes table_name, and "DH000041" becomes the ticket's
    // order code and the log's misc field.
    const OrderModel order{41, QStringLiteral("A3,A7"), QStringLiteral("DH000041")};

    // Blocks until the asynchronous lookup is done and returns the printers with an optional
    // problem text, where nullopt means that nothing went wrong. The types are printer types of
    // dishes; 0 stands for a dish without one.
    std::pair<std::vector<IpOrderModel>, std::optional<QString>>
    printerBill(std::vector<int> types) {
        return await(homeProvider().getPrinterBill(order, std::move(types)));
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    // Qt Test calls init and cleanup around each data row as well as around each plain test. Exact
    // counts below, such as one query or one log entry, depend on that fresh start.
    void init() { kitchen.install(); }
    // Runs after a failed check too, since QCOMPARE and QVERIFY just return from the test
    // function.
    void cleanup() { KitchenFixture::uninstall(); }

    void queryAsksForKitchenAndBarPrintersWhateverTheDishes() {
        // Raises the event by hand, so that the final check for normal proves that the lookup
        // itself lowers it again.
        homeProvider().updateEvent(HomeEvent::processOrder);
        // Type 0 matches neither printer, yet the query must still name both 2 and 4.
        const auto [printers, problem] = printerBill({0});
        const auto queries = kitchen.requestsTo(QStringLiteral("/v2/list-table-using"));
        QCOMPARE(queries.size(), 1);
        QCOMPARE(queries[0].method, QByteArray("GET"));
        // The address is compared as text, so the brackets and the space after the comma count:
        // building the list as [2,4] would fail here.
        QCOMPARE(queries[0].url, QStringLiteral("http://server/api/v2/list-table-using"
                                                "?type_order=41&printer_type=[2, 4]"));
        // The whole list goes on to the print request, printers tried or not.
        QCOMPARE(printers,
                 (std::vector<IpOrderModel>{{"192.168.1.50", 9100, 2}, {"192.168.1.50", 9101, 4}}));
        QVERIFY(!problem);
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
    }

    // The fixture's default answer has port 9100 for type 2 and port 9101 for type 4, which is how
    // the types in each row lead to the ports expected to be tried.
    void onlyPrintersOfTheDishesTypesAreTried_data() {
        QTest::addColumn<std::vector<int>>("types");
        QTest::addColumn<QList<int>>("triedPorts");
        QTest::newRow("kitchen dish and one without type")
            << std::vector<int>{2, 0} << QList<int>{9100};
        // Two dishes of the same type must lead to a single try of their printer.
        QTest::newRow("bar only") << std::vector<int>{4, 4} << QList<int>{9101};
        // The dishes come as 4, 2 but the ports are expected as 9100, 9101: tries follow the order
        // of the printer list, not that of the dishes.
        QTest::newRow("both") << std::vector<int>{4, 2} << QList<int>{9100, 9101};
        // With no matching printer nothing is tried, and that is not reported as a problem.
        QTest::newRow("no printer of the dishes' type") << std::vector<int>{0, 1} << QList<int>{};
    }
    void onlyPrintersOfTheDishesTypesAreTried() {
        QFETCH(std::vector<int>, types);
        QFETCH(QList<int>, triedPorts);
        const auto [printers, problem] = printerBill(types);
        QList<int> tried;
        // Ports are gathered in the order of the tries, so the comparison below checks order and
        // repeats as well as membership.
        for (const auto& [address, port] : kitchen.printers->tried) {
            QCOMPARE(address, QStringLiteral("192.168.1.50"));
            tried.append(port);
        }
        QCOMPARE(tried, triedPorts);
        QVERIFY(!problem);
        // The types limit which printers are tried, not which are returned: even the row without
        // any try gets both back.
        QCOMPARE(printers.size(), size_t(2));
    }

    // printersKept separates two kinds of problem. An unreachable printer is reported along with
    // the full list of 2, while a failed, unreadable or empty answer leaves 0 printers.
    void problemTexts_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<QList<int>>("unreachable");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("printersKept");
        const auto json = [](const rec::Json& j) {
            return FakeTransport::reply(200, QByteArray::fromStdString(j.dump()));
        };
        const QString unreachable =
            QStringLiteral("Không kết nối được máy in\nVui lòng kiểm tra lại!");
        const QString unknown =
            QStringLiteral("Có lỗi khi lấy thông tin máy in\nVui lòng thử lại!");
        QTest::newRow("ip_order null") << QList{json(printerAnswer(nullptr))} << QList<int>{}
                                       << QStringLiteral("Máy in chưa được thiếp lập") << 0;
        QTest::newRow("ip_order empty")
            << QList{json(printerAnswer(rec::Json::array()))} << QList<int>{}
            << QStringLiteral("Máy in chưa được thiếp lập") << 0;
        // Both printers get type 2 here, unlike in the default answer, so that the single dish
        // type used by the test matches the two of them and a failure can be placed first or last.
        QTest::newRow("first unreachable, second reachable")
            << QList{json(printerAnswer({printerJson(9100, 2), printerJson(9102, 2)}))}
            << QList<int>{9100} << unreachable << 2;
        // Together with the row above this shows that the position of the failing printer does not
        // change the text.
        QTest::newRow("last unreachable")
            << QList{json(printerAnswer({printerJson(9100, 2), printerJson(9102, 2)}))}
            << QList<int>{9102} << unreachable << 2;
        QTest::newRow("refused query")
            << QList{FakeTransport::reply(500, "{}")} << QList<int>{} << unknown << 0;
        // A server that cannot be reached is not a printer problem.
        QTest::newRow("no answer at all")
            << QList{FakeTransport::refused(), FakeTransport::refused(), FakeTransport::refused()}
            << QList<int>{}
            << QStringLiteral(
                   "Máy chủ không phản hồi\nVui lòng kiểm tra kết nối tới máy chủ rồi thử lại")
            << 0;
        // This row and the two after it have status 200 but content that cannot be used; they must
        // end in the same text as a refused query, not in the text for a printer that was never
        // set up.
        QTest::newRow("answer is not JSON")
            << QList{FakeTransport::reply(200, "<html>")} << QList<int>{} << unknown << 0;
        QTest::newRow("printer without port")
            << QList{json(printerAnswer({{{"ip", "192.168.1.50"}, {"type", 2}}}))} << QList<int>{}
            << unknown << 0;
        QTest::newRow("ip_order not a list")
            << QList{json(printerAnswer("printer"))} << QList<int>{} << unknown << 0;
    }
    void problemTexts() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(QList<int>, unreachable);
        QFETCH(QString, problem);
        QFETCH(int, printersKept);
        // The answers are consumed in order, so they have to be in place before printerBill starts
        // the query.
        kitchen.printerQuery.assign(answers.begin(), answers.end());
        kitchen.printers->unreachablePorts = QSet<int>(unreachable.begin(), unreachable.end());
        homeProvider().updateEvent(HomeEvent::processOrder);
        const auto [printers, found] = printerBill({2});
        // Compares against a filled optional, so a lookup that reports no problem at all fails
        // here too.
        QCOMPARE(found, std::optional(problem));
        QCOMPARE(int(printers.size()), printersKept);
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);
        if (printersKept == 2) // both printers of the type are tried, even after a failure
            QCOMPARE(kitchen.printers->tried.size(), 2);
    }

    // The returned problem is ignored, as just the log entry matters here. The lookup is a GET and
    // is logged with a null request, whereas a failed print logs its body text there.
    void failedQueryIsLogged() {
        kitchen.printerQuery = {FakeTransport::reply(503, "{}")};
        printerBill({2});
        const auto logs = kitchen.logsWithAction(QStringLiteral("Lấy ip máy in"));
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs[0]["order"]["id"], 41);
        QCOMPARE(jsonText(logs[0]["error_message"]), QStringLiteral("Yêu cầu không có sẵn"));
        QVERIFY(logs[0]["request"].is_null());
    }

    // Pins the complete body of a sending ticket, including fields without a value: they must
    // appear as null rather than be left out.
    void sendingTicketBody() {
        LoginRepository login;
        RestaurantModel restaurant;
        restaurant.id = 12;
        restaurant.name = QStringLiteral("Quán Ngon");
        login.restaurant = restaurant;
        // The ticket takes its restaurant block from the stored login, so this must happen before
        // the request. Without a login record the block is null, as the cancellation test shows.
        localStorageProvider().setDataLogin(login);
        ProductModel soup;
        soup.id = 7;
        soup.name = QStringLiteral("Phở bò");
        soup.unitPrice = QStringLiteral("45000.00");
        soup.numberSelecting = 3;
        soup.unit = QStringLiteral("Tô");
        soup.printerType = 2;
        // The tax of a product is text and stays text in the ticket ("8"), while the tax of a
        // checkout line is a number and is written as 8.0.
        soup.tax = "8";
        ProductModel tea; // no name, price, unit or printer type
        tea.id = 8;
        tea.numberSelecting = 1;
        PrintInBillContent content;
        content.orderNote = QStringLiteral("ít hành");
        content.products = std::vector{soup, tea};

        // The 2 is the ticket status for a sending and the 5 is the order time; they come back as
        // "status" and "order_time" in the expected body.
        QVERIFY(await(
            OrderClient().processOrderInBill({{"192.168.1.50", 9100, 2}}, order, 2, 5, content)));
        const auto prints = kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"));
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints[0].method, QByteArray("POST"));
        QCOMPARE(prints[0].url, QStringLiteral("http://server/api/v2/print-in-bill-order"));
        const rec::Json expected = rec::Json::parse(R"({
            "content_cancel_order": null,
            "description": "ít hành",
            "restaurant": {"id": 12, "name": "Quán Ngon", "description": null, "address": null,
                           "table_status": null, "current_status": null, "image": null, "logo": null},
            "order": {"code": "DH000041", "order_time": 5, "table_name": "A3,A7"},
            "order_id": 41,
            "infoPrint": [{"ip": "192.168.1.50", "port": 9100, "type": 2}],
            "orderLineItems": [
                {"id": 7, "name": "Phở bò", "price": "45000.00", "dollarSign": "vnđ", "count": 3,
                 "unit": "Tô", "printer_type": 2, "tax": "8"},
                {"id": 8, "name": null, "price": null, "dollarSign": "vnđ", "count": 1,
                 "unit": null, "printer_type": null, "tax": null}],
            "status": 2})");
        // The comparison is between texts, and rec::Json keeps keys in insertion order, so moving
        // a key in the request or in the literal above breaks the test even if the values agree.
        QCOMPARE(QString::fromUtf8(prints[0].body), QString::fromStdString(expected.dump()));
    }

    // Status 3 makes the ticket take its lines from productCheckout and its count from
    // quantityCancel: the line has quantity 3, but -2 is what gets printed.
    void cancellationTicketBody() {
        ProductCheckoutModel line;
        line.id = 7;
        line.quantity = 3;
        line.unitPrice = QStringLiteral("45000");
        line.name = QStringLiteral("Phở bò");
        line.unit = QStringLiteral("Tô");
        line.tax = 8;
        line.quantityCancel = -2;
        PrintInBillContent content;
        content.contentCancelOrder = QStringLiteral("Khách đổi món");
        content.productCheckout = std::vector{line};
        content.products = std::vector<ProductModel>{}; // ignored for a cancellation

        // An empty printer list must become [] and a missing order time null; neither stops the
        // request.
        QVERIFY(await(OrderClient().processOrderInBill({}, order, 3, std::nullopt, content)));
        const rec::Json body =
            rec::parse(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        QCOMPARE(body["content_cancel_order"], "Khách đổi món");
        QVERIFY(body["description"].is_null());
        QVERIFY(body["restaurant"].is_null()); // no login record
        QVERIFY(body["order"]["order_time"].is_null());
        QCOMPARE(body["infoPrint"], rec::Json::array());
        // Comparing the dumped text also fixes number forms and key order: 8.0 would not match 8.
        QCOMPARE(
            body["orderLineItems"].dump(),
            R"([{"id":7,"name":"Phở bò","price":"45000","dollarSign":"vnđ","count":-2,"unit":"Tô","printer_type":null,"tax":8.0}])");
        QCOMPARE(body["status"], 3);
    }

    // A sending reads products, which is unset here, and must not fall back to productCheckout.
    // The result is null, not an empty list.
    void linesAreNullWithoutTheListOfTheirStatus() {
        PrintInBillContent content;
        content.productCheckout = std::vector<ProductCheckoutModel>{};
        QVERIFY(await(OrderClient().processOrderInBill({}, order, 2, 1, content)));
        const rec::Json body =
            rec::parse(kitchen.requestsTo(QStringLiteral("/v2/print-in-bill-order"))[0].body);
        QVERIFY(body["orderLineItems"].is_null());
    }

    // A ticket counts as printed just when the status is 200 and the body is the number 1, with a
    // trailing line break allowed. Values that a loose conversion might accept, such as true or
    // 1.5, are failures.
    void printResult_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("error");
        QTest::newRow("1") << QList{FakeTransport::reply(200, "1")} << true << QString();
        QTest::newRow("1 with a line break")
            << QList{FakeTransport::reply(200, "1\n")} << true << QString();
        QTest::newRow("2") << QList{FakeTransport::reply(200, "2")} << false
                           << QStringLiteral("in bill order lỗi");
        QTest::newRow("0") << QList{FakeTransport::reply(200, "0")} << false
                           << QStringLiteral("in bill order lỗi");
        QTest::newRow("empty") << QList{FakeTransport::reply(200, "")} << false
                               << QStringLiteral("in bill order lỗi");
        QTest::newRow("true") << QList{FakeTransport::reply(200, "true")} << false
                              << QStringLiteral("in bill order lỗi");
        QTest::newRow("1.5") << QList{FakeTransport::reply(200, "1.5")} << false
                             << QStringLiteral("in bill order lỗi");
        // The status is judged before the body: a 1 sent with status 500 is still a failure, and
        // the logged error describes the status.
        QTest::newRow("status 500 with 1") << QList{FakeTransport::reply(500, "1")} << false
                                           << QStringLiteral("Sự cố khi kết nối tới máy chủ");
        QTest::newRow("no answer")
            << QList{FakeTransport::refused(), FakeTransport::refused(), FakeTransport::refused()}
            << false << QStringLiteral("Connection refused");
        // The request is repeated after a lost connection, so the third answer decides. The two
        // lost attempts leave no log entry, because the ticket was printed in the end.
        QTest::newRow("answer after two lost attempts")
            << QList{FakeTransport::refused(), FakeTransport::refused(),
                     FakeTransport::reply(200, "1")}
            << true << QString();
    }
    void printResult() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(bool, printed);
        QFETCH(QString, error);
        kitchen.print.assign(answers.begin(), answers.end());
        // Status 3 is what makes the log action below the one for cancelling; the same failure
        // with status 2 is logged under the action for sending.
        QCOMPARE(await(OrderClient().processOrderInBill({}, order, 3, 1, {})), printed);
        const auto logs = kitchen.logs();
        // Success must leave the log empty, so the checks on its first entry apply to failures
        // alone.
        if (printed) {
            QVERIFY(logs.isEmpty());
            return;
        }
        QCOMPARE(logs.size(), 1);
        QCOMPARE(jsonText(logs[0]["action"]), QStringLiteral("Huỷ món - in bill"));
        QCOMPARE(jsonText(logs[0]["error_message"]), error);
        QCOMPARE(jsonText(logs[0]["model_interface"]), QStringLiteral("bool"));
        QCOMPARE(jsonText(logs[0]["api"]),
                 QStringLiteral("http://server/api/v2/print-in-bill-order"));
        QCOMPARE(logs[0]["order"]["misc"], "DH000041");
    }

    void sendingPrintFailureIsLoggedAsSending() {
        kitchen.print = {FakeTransport::reply(200, "0")};
        QVERIFY(!await(OrderClient().processOrderInBill({}, order, 2, 1, {})));
        const auto logs = kitchen.logsWithAction(QStringLiteral("Gọi món - in bill"));
        QCOMPARE(logs.size(), 1);
        // The response is logged as a pair of HTTP status and raw body, so the "0" stays a text
        // and is not turned into a number.
        QCOMPARE(logs[0]["response"], rec::Json::array({200, "0"}));
        QVERIFY(logs[0]["request"].is_string()); // the body text
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestKitchenPrinters)

} // namespace test_kitchen_printers

#include "test_kitchen_printers.moc"
