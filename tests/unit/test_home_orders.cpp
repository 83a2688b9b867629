/*
 * Runs the create, update and cancel flows of the home screen, with the notifier and providers
 * beneath them, against a scripted server and a fake dialog service. Requests go through the rest
 * client to a fake transport, which answers from the Server struct, so a test changes that struct
 * to stage what the next list load returns. Outcomes are read in four places: the value the flow
 * returns, the recorded POST requests, the dialogs shown and the state of the home notifier. A
 * flow returns true when its dialog may close.
 */
#include "configs/api_config.h"
#include "core/network/rest_client.h"
#include "fake_dialog_service.h"
#include "fake_transport.h"
#include "settled_value.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_order_flows.h"
#include "ui/pages/home/home_providers.h"

#include <QtTest>

namespace test_home_orders {

namespace {

// The server's open orders and tables, as the tests arrange them.
struct Server {
    rec::Json notUse = rec::Json::array({{{"id", 3}, {"name", "B3"}}, {{"id", 7}, {"name", "B7"}}});
    rec::Json using_ = rec::Json::array({{{"id", 1}, {"name", "B1"}}, {{"id", 2}, {"name", "B2"}}});
    // The name lists the order's tables. B1 and B2 must also appear in the table lists above,
    // since the update dialog finds the ids 1 and 2 through these names.
    rec::Json orders = rec::Json::array({{{"id", 41}, {"name", "B1,B2"}, {"misc", "DH-041"}}});
    // The HTTP status of the order request only; the status inside the body stays 200 even when a
    // test sets 500 here.
    int tableOrderStatus = 200;
    // Not among the orders above, so a test that wants the new order selected has to add a row
    // with this id first.
    int createdId = 43;

    HttpResponse answer(const HttpRequest& request) const {
        if (request.url.endsWith(QStringLiteral("/v2/list-table-using"))) {
            const rec::Json body{
                {"status", 200},
                {"data", {{"not_use", notUse}, {"using", using_}, {"user_using", orders}}}};
            return {200, QByteArray::fromStdString(body.dump()), {}};
        }
        if (request.url.endsWith(QStringLiteral("/v1/make-dine-in-orders")))
            return {tableOrderStatus,
                    QByteArray::fromStdString(
                        rec::Json{{"status", 200}, {"order_id", createdId}}.dump()),
                    {}};
        return {404, "{}", {}};
    }
};

// The same values as the row in Server::orders, so that selecting it matches what the server
// lists.
const OrderModel order41{41, QStringLiteral("B1,B2"), QStringLiteral("DH-041")};

// The ids are sent as text that holds a list, "[3, 7]" with its space, and not as a JSON array;
// reading a string here checks that too.
QString tableIdsSent(const HttpRequest& request) {
    return QString::fromStdString(rec::parse(request.body)["table_id"].get<std::string>());
}

} // namespace

class TestHomeOrders : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeTransport> rest;
    std::unique_ptr<FakeDialogService> dialogs;
    Server server;
    QStringList events;

    // Leaves out the list loads, so the size is the number of order changes sent.
    QList<HttpRequest> posts() const {
        QList<HttpRequest> out;
        for (const auto& call : rest->calls)
            if (call.method == "POST")
                out << call;
        return out;
    }
    std::optional<int> selectedId() const {
        const auto& order = homeProvider().state().orderSelect;
        return order ? std::optional(order->id) : std::nullopt;
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        resetDevice();
        server = Server{};
        rest = std::make_shared<FakeTransport>();
        // Reads the struct at the time of each request, so changes a test makes after init take
        // effect.
        rest->handler = [this](const HttpRequest& request) { return server.answer(request); };
        restClient().setTransport(rest);
        ApiConfig::changeApi(QStringLiteral("http://server"));
        dialogs = std::make_unique<FakeDialogService>();
        events.clear();
        // Notes the current event at each state change, whatever part of the state changed, so one
        // event name can appear several times in a row.
        QObject::connect(&homeProvider(), &HomeNotifier::stateChanged, &homeProvider(),
                         [this] { events << homeProvider().eventName(); });
    }
    void cleanup() { dialogs.reset(); }
    void cleanupTestCase() { restClient().setTransport(nullptr); }

    void createSelectsTheNewOrder() {
        // Carries the id that the server will return for the new order, so the flow finds it in
        // the refreshed list.
        server.orders.push_back({{"id", 43}, {"name", "B3,B7"}, {"misc", "DH-043"}});
        const auto closes = runTask([] { return home_order_flows::confirmCreateOrder({3, 7}); });
        QCOMPARE(closes.value, true);
        QCOMPARE(posts().size(), 1);
        QCOMPARE(tableIdsSent(posts()[0]), QStringLiteral("[3, 7]"));
        // Zero asks for a new order; an update sends the id of the selected one.
        QCOMPARE(rec::parse(posts()[0].body)["order_id"], 0);
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Đã tạo đơn mới")});
        QCOMPARE(selectedId(), 43);
        QCOMPARE(homeProvider().orderLabel(), QStringLiteral("Bàn B3,B7"));
        // Only the start is compared, because later state changes, such as the selection, may add
        // further entries.
        QCOMPARE(events.mid(0, 2),
                 (QStringList{QStringLiteral("createNewOrder"), QStringLiteral("normal")}));
        QCOMPARE(homeProvider().eventName(), QStringLiteral("normal"));
    }

    // The order was made even when the refreshed list does not show it: the dialog closes and
    // the selection stays as the list left it.
    void createdOrderMissingFromTheListSelectsNothing() {
        // The server will answer with id 43 while its list still holds just 41.
        homeProvider().changeOrderSelect(order41);
        const auto closes = runTask([] { return home_order_flows::confirmCreateOrder({3}); });
        QCOMPARE(closes.value, true);
        QCOMPARE(selectedId(), 41);
        QVERIFY(dialogs->messages.isEmpty());
    }

    void failedOrNoTablesKeepsTheDialogOpen_data() {
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        // Zero requests: an empty choice is turned down before anything is sent.
        QTest::newRow("no table ticked")
            << QList<int>{} << 200 << "Không có bàn nào được chọn" << 0;
        QTest::newRow("server error")
            << QList<int>{3} << 500 << "Sự cố khi kết nối tới máy chủ" << 1;
    }
    void failedOrNoTablesKeepsTheDialogOpen() {
        QFETCH(QList<int>, tables);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, requests);
        server.tableOrderStatus = status;
        homeProvider().changeOrderSelect(order41);
        // Creating and updating have to fail in the same way, so both run for each row. Calls and
        // messages are cleared in between to keep the counts per flow.
        for (const bool create : {true, false}) {
            rest->calls.clear();
            dialogs->messages.clear();
            const std::vector<int> ids(tables.begin(), tables.end());
            const auto closes = runTask([&] {
                return create ? home_order_flows::confirmCreateOrder(ids)
                              : home_order_flows::confirmUpdateOrder(ids);
            });
            QCOMPARE(closes.value, false);
            QCOMPARE(dialogs->messages.size(), 1);
            QCOMPARE(dialogs->messages[0].message, message);
            QCOMPARE(posts().size(), requests);
            // A failure leaves the selection alone and brings the event back to normal, so the
            // user can try again.
            QCOMPARE(selectedId(), 41);
            QCOMPARE(homeProvider().eventName(), QStringLiteral("normal"));
        }
        QVERIFY(dialogs->snackBars.isEmpty());
    }

    void updateOffersTheOrdersTablesAndSendsTheTickedOnes() {
        homeProvider().changeOrderSelect(order41);
        auto& tables = tableAvailableUpdateOrderProvider();
        // The selection has just changed, so the tables are loaded again for order 41.
        tables.refresh();
        const auto pair = settledValue(tables);
        QVERIFY(pair);
        std::vector<int> current, offered;
        for (const auto& t : pair->current)
            current.push_back(t.id);
        for (const auto& t : pair->offered)
            offered.push_back(t.id);
        QCOMPARE(current, (std::vector<int>{1, 2}));
        // The order's own tables 1 and 2 come first, followed by the free ones 3 and 7.
        QCOMPARE(offered, (std::vector<int>{1, 2, 3, 7}));

        // The list loaded after the update names one table. The selection must take over this name
        // in place of the "B1,B2" it held.
        server.orders = rec::Json::array({{{"id", 41}, {"name", "B2"}, {"misc", "DH-041"}}});
        const auto closes = runTask([] { return home_order_flows::confirmUpdateOrder({2}); });
        QCOMPARE(closes.value, true);
        QCOMPARE(tableIdsSent(posts().last()), QStringLiteral("[2]"));
        QCOMPARE(rec::parse(posts().last().body)["order_id"], 41);
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Cập nhật thành công!")});
        QCOMPARE(homeProvider().state().orderSelect->name, QStringLiteral("B2")); // server's copy
    }

    void updateTablesNeedAnOrderWhoseTablesExist() {
        auto& tables = tableAvailableUpdateOrderProvider();
        const auto none = settledValue(tables);
        // No selected order is not an error: the provider gives a pair of empty lists.
        QVERIFY(none && none->offered.empty() && none->current.empty());
        // B9 is in neither table list. The load must fail as a whole instead of offering B1 alone,
        // which could make an update drop a table unnoticed.
        homeProvider().changeOrderSelect(
            OrderModel{41, QStringLiteral("B1,B9"), QStringLiteral("x")});
        tables.refresh();
        QVERIFY(!settledValue(tables));
        QVERIFY(tables.hasError());
    }

    void cancelSendsNoTablesAndClearsTheSelection() {
        homeProvider().changeOrderSelect(order41);
        // Used up in order: the first question is answered no, the second yes.
        dialogs->actionAnswers = {false, true};
        QCOMPARE(runTask([] { return home_order_flows::cancelSelectedOrder(); }).value, false);
        QVERIFY(posts().isEmpty());
        QCOMPARE(selectedId(), 41);

        QCOMPARE(runTask([] { return home_order_flows::cancelSelectedOrder(); }).value, true);
        QCOMPARE(dialogs->confirmActions[1].title, QStringLiteral("Xác nhận HUỶ ĐƠN BÀN"));
        QCOMPARE(posts().size(), 1);
        // Cancelling is an update of order 41 with an empty list of tables.
        QCOMPARE(tableIdsSent(posts()[0]), QStringLiteral("[]"));
        QCOMPARE(rec::parse(posts()[0].body)["order_id"], 41);
        // The selection is cleared even though Server::orders still lists 41.
        QVERIFY(!selectedId());
        QCOMPARE(homeProvider().orderLabel(), QStringLiteral("Chưa chọn đơn bàn"));
        QCOMPARE(dialogs->snackBars, QStringList{QStringLiteral("Huỷ đơn bàn thành công!")});
        QVERIFY(events.contains(QStringLiteral("updateOrder")));

        // Without a selected order nothing is asked or sent.
        QCOMPARE(runTask([] { return home_order_flows::cancelSelectedOrder(); }).value, false);
        QCOMPARE(dialogs->messages.last().message, QStringLiteral("Vui lòng chọn đơn bàn trước!"));
        // Still two questions from the earlier runs, so the third run stopped before asking.
        QCOMPARE(dialogs->confirmActions.size(), 2);
    }

    void orderListKeepsTheSelectionCurrent_data() {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("expectedName"); // "" = selection cleared
        QTest::newRow("still open, tables changed") << R"([{"id":41,"name":"B1","misc":"DH-041"}])"
                                                    << "B1";
        QTest::newRow("closed on the server") << R"([{"id":42,"name":"B5","misc":"DH-042"}])"
                                              << "";
    }
    void orderListKeepsTheSelectionCurrent() {
        QFETCH(QString, listed);
        QFETCH(QString, expectedName);
        server.orders = rec::parse(listed);
        homeProvider().changeOrderSelect(order41);
        auto& orders = ordersProvider();
        // No flow runs here: loading the list is enough to bring the selection up to date or to
        // clear it when its id is missing.
        orders.refresh();
        const auto list = settledValue(orders);
        QCOMPARE(list->size(), std::size_t(1));
        if (expectedName.isEmpty())
            QVERIFY(!selectedId());
        else
            QCOMPARE(homeProvider().state().orderSelect->name, expectedName);
    }

    void checkCodeAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // "" = accepted
        QTest::newRow("accepted") << 200 << QByteArray(R"({"data":{"checkCode":true}})") << "";
        QTest::newRow("rejected") << 200 << QByteArray(R"({"data":{"checkCode":false}})")
                                  << "Mã xác thực không chính xác";
        QTest::newRow("forbidden") << 403 << QByteArray("{}") << "Có lỗi xảy ra, vui lòng thử lại!";
    }
    void checkCodeAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // A prepared reply is needed because Server answers only the table list and the order
        // request.
        rest->answers = {FakeTransport::reply(status, body)};
        const auto result =
            runTask([] { return homeProvider().checkCode(QStringLiteral("1234")); }).value;
        // The outer optional is the outcome of the task. The inner one is empty when the code is
        // accepted and otherwise holds the message to show.
        QCOMPARE(result->value_or(QString()), message);
        QVERIFY(events.isEmpty()); // the event is not raised for the code check
    }

    void eventChangesKeepTheSelectedOrder() {
        homeProvider().changeOrderSelect(order41);
        homeProvider().updateEvent(HomeEvent::processOrder);
        QCOMPARE(homeProvider().eventMessage(), QStringLiteral("Đang xử lý"));
        QCOMPARE(homeProvider().state().orderSelect, order41);
        // Without an argument the event goes back to the default, which has no message.
        homeProvider().updateEvent();
        QCOMPARE(homeProvider().eventMessage(), QString());
        refreshHomeProvider();
        // A refresh, unlike a change of event, drops the selected order as well.
        QCOMPARE(homeProvider().state(), HomeState{});
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestHomeOrders)

} // namespace test_home_orders

#include "test_home_orders.moc"
