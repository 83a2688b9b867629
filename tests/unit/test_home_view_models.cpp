/*
 * Tests the view models and list models behind the home screen, with a test backend in place of
 * the server and a fake dialog service that records messages. A typical test sets the answer for a
 * path, creates the model, waits with the QTRY macros until the load has settled, and then reads
 * roles, texts and request counts. The models take the selected order, the tables and the login
 * from shared providers, so what the backend selects or stores reaches them without being passed
 * in. Answers must therefore be in place before the step that loads them.
 */
#include "configs/app_config.h"
#include "core/storages/local_storage.h"
#include "fake_dialog_service.h"
#include "fixture.h"
#include "qml_test_backend.h"
#include "session/app_providers.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/dialogs/app_check.h"
#include "ui/pages/home/bill_line_text.h"
#include "ui/pages/home/cart_info_view_model.h"
#include "ui/pages/home/confirm_code_view_model.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/home_view_model.h"
#include "ui/pages/home/login_info_view_model.h"
#include "ui/pages/home/order_type_view_model.h"
#include "ui/pages/home/request_history_model.h"
#include "ui/pages/home/table_chip_model.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace test_home_view_models {

namespace {

const QString tablesPath = QStringLiteral("/v2/list-table-using");
const QString codePath = QStringLiteral("/v1/qr-code");

// Takes raw JSON for the three lists. A single arg call fills them all at once, so a percent sign
// inside one piece is not taken for a placeholder.
QString tablesAnswer(const QString& notUse, const QString& using_, const QString& userUsing) {
    return QStringLiteral(R"({"status":200,"data":{"not_use":%1,"using":%2,"user_using":%3}})")
        .arg(notUse, using_, userUsing);
}

// Keeps the order in which the model holds the ticks, since several tests compare that order and
// not just the set.
QList<int> tickedOf(const TableChipModel& model) {
    QList<int> ids;
    for (int id : model.ticked())
        ids << id;
    return ids;
}

// The price is raw JSON, so a caller can pass quoted text or null. The first arg call fills both
// places of the id.
QString dish(int id, const QString& price) {
    return QStringLiteral(R"({"id":%1,"name":"Món %1","unit_price":%2,"category_id":1})")
        .arg(id)
        .arg(price);
}

} // namespace

class TestHomeViewModels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        resetDevice();
        backend = std::make_unique<TestBackend>();
        dialogs = std::make_unique<FakeDialogService>();
        // With this in place a network check shows up as a home event, which accessCode expects.
        // Closing the home screen ends that, so it is installed again for each test.
        installHomeNetworkCheck();
    }
    void cleanup() {
        dialogs.reset();
        backend.reset();
    }

    void closedHomeLeavesTheLoginsNetworkCheckAlone() {
        backend->selectOrder(41, QStringLiteral("A3")); // still selected after the logout
        // Waits for the bill of the selected order, because a load still under way could add a
        // request after the count is taken below.
        QVERIFY(QTest::qWaitFor([] { return !productCheckoutProvider().isLoading(); }));
        HomeViewModel::homeClosed();
        // Created after homeClosed, so changes made by the closing itself are not counted.
        QSignalSpy homeChanged(&homeProvider(), &HomeNotifier::stateChanged);
        const int billRequests = backend->requestCount(QStringLiteral("/v1/orders-for-table"));

        // The login screen checks the server before every sign-in.
        bool signedIn = false;
        QObject loginScreen;
        QCoro::waitFor(checkLocalNetwork([&signedIn] { signedIn = true; }, &loginScreen));
        // Gives late state changes and requests a chance to happen before the checks that there
        // were none.
        QCoreApplication::processEvents();

        QVERIFY(signedIn);
        QCOMPARE(homeChanged.size(), 0);
        // With the order still selected, a change of the home state here could have loaded its
        // bill again.
        QCOMPARE(backend->requestCount(QStringLiteral("/v1/orders-for-table")), billRequests);
    }

    void chipsTickInTheOrderTapped() {
        backend->answer(tablesPath, 200,
                        tablesAnswer(R"([{"id":1,"name":"A1"},{"id":2,"name":"A2"}])", "[]", "[]"));
        TableChipModel model;
        // Called by hand, as the QML engine would do once the properties are set.
        model.componentComplete();
        QTRY_COMPARE(model.status(), AsyncValue::Data);
        QCOMPARE(model.rowCount(), 2);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Takes a table id, not a row: id 2 is in row 1, which the role checks below read.
        model.toggle(2);
        model.toggle(1);
        QCOMPARE(tickedOf(model), (QList<int>{2, 1}));
        QCOMPARE(model.data(model.index(1), TableChipModel::TickedRole).toBool(), true);
        model.toggle(2);
        QCOMPARE(tickedOf(model), QList<int>{1});
        QCOMPARE(model.data(model.index(1), TableChipModel::TickedRole).toBool(), false);
        // Three taps, three signals: a tap reports its change once.
        QCOMPARE(changed.size(), 3);
    }

    void eachOpeningLoadsTheTablesAfresh() {
        backend->answer(tablesPath, 200, tablesAnswer(R"([{"id":1,"name":"A1"}])", "[]", "[]"));
        // Fills the provider with table A1 first, so that the model opens on data that is already
        // loaded.
        QTRY_VERIFY(tableAvailableProvider().hasData());
        const int before = backend->requestCount(tablesPath);
        backend->answer(tablesPath, 200, tablesAnswer("[]", "[]", "[]"));
        TableChipModel model;
        model.componentComplete();
        QTRY_COMPARE(model.status(), AsyncValue::Data);
        // Exactly one new request, and the empty list below shows that the older A1 is not kept.
        QCOMPARE(backend->requestCount(tablesPath), before + 1);
        QVERIFY(model.empty());
    }

    void updateTicksTheOrdersTablesOnlyOnce() {
        backend->selectOrder(5, QStringLiteral("B1,B2"));
        // The server lists B2 before B1 on purpose; the ids must follow the order's name "B1,B2"
        // and come out as 11, 12.
        backend->answer(tablesPath, 200,
                        tablesAnswer(R"([{"id":1,"name":"A1"}])",
                                     R"([{"id":12,"name":"B2"},{"id":11,"name":"B1"}])", "[]"));
        TableChipModel model;
        // Set before componentComplete, because the mode decides which tables are loaded and
        // whether any start ticked.
        model.setMode(TableChipModel::Update);
        model.componentComplete();
        QTRY_COMPARE(model.status(), AsyncValue::Data);
        // The order's tables in the order of its name, then the free ones.
        QCOMPARE(model.data(model.index(0), TableChipModel::NameRole).toString(), "B1");
        QCOMPARE(model.data(model.index(2), TableChipModel::NameRole).toString(), "A1");
        QCOMPARE(tickedOf(model), (QList<int>{11, 12}));
        // Unticks B1 and loads again. Ticking the order's tables on each load would bring 11 back
        // and undo the user's choice.
        model.toggle(11);
        model.refresh();
        QTRY_COMPARE(model.status(), AsyncValue::Data);
        QCOMPARE(tickedOf(model), QList<int>{12});
    }

    void updateFailsWhenATableOfTheOrderIsGone() {
        backend->selectOrder(5, QStringLiteral("B1,B9"));
        backend->answer(tablesPath, 200, tablesAnswer("[]", R"([{"id":11,"name":"B1"}])", "[]"));
        TableChipModel model;
        model.setMode(TableChipModel::Update);
        model.componentComplete();
        QTRY_COMPARE(model.status(), AsyncValue::Error);
        // B1 was found, yet it must not be ticked alone: sending that would take the other table
        // off the order.
        QVERIFY(model.ticked().empty());
    }

    void accessCode_data() {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("codeRequests");
        QTest::newRow("accepted") << true << 200 << R"({"data":{"checkCode":true}})" << true
                                  << QString() << 1;
        QTest::newRow("refused") << true << 200 << R"({"data":{"checkCode":false}})" << false
                                 << "Mã xác thực không chính xác" << 1;
        // The prepared answer would accept the code, so a refusal can only come from the network
        // check, and no code request may be sent.
        QTest::newRow("unreachable")
            << false << 200 << R"({"data":{"checkCode":true}})" << false
            << "Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại" << 0;
    }
    void accessCode() {
        QFETCH(bool, reachable);
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        QFETCH(int, codeRequests);
        backend->setReachable(reachable);
        backend->answer(codePath, status, answer);
        QStringList events;
        connect(&homeProvider(), &HomeNotifier::stateChanged, this,
                [&events] { events << homeProvider().eventName(); });
        ConfirmCodeViewModel form;
        QSignalSpy accepts(&form, &ConfirmCodeViewModel::accepted);
        QSignalSpy busy(&form, &ConfirmCodeViewModel::busyChanged);
        // The spaces around the code must be gone in the request; the last check looks for exactly
        // "1234" among the sent values.
        form.confirm(QStringLiteral("  1234 "));
        // When no request is expected this passes at once, so the wait that follows is the one
        // that lets the form finish.
        QTRY_COMPARE(backend->requestCount(codePath), codeRequests);
        // Either outcome ends the wait: the code was accepted or a message was shown.
        QTRY_VERIFY(accepts.size() == 1 || !dialogs->messages.isEmpty());
        QVERIFY(!form.busy());
        QCOMPARE(accepts.size(), accepted ? 1 : 0);
        QCOMPARE(dialogs->messages.isEmpty() ? QString() : dialogs->messages.last().message,
                 message);
        // Two changes, on and off, when the code is sent. If the network check fails the form
        // never becomes busy.
        QCOMPARE(busy.size(), codeRequests ? 2 : 0);
        // The check is shown as the home event, and never the code check itself.
        QCOMPARE(events, (QStringList{"checkLocalNetwork", "normal"}));
        if (codeRequests)
            QVERIFY(backend->lastBody(codePath).toMap().values().contains("1234"));
    }

    void cartCountsDistinctDishesAndAddsTheOrderedAmount() {
        backend->selectOrder(5, QStringLiteral("B1"));
        backend->answer(QStringLiteral("/v1/orders-for-table"), 200,
                        QString::fromUtf8(readFixture(QStringLiteral("product_checkout.json"))));
        CartInfoViewModel cart;
        backend->addDish(dish(7, QStringLiteral("\"10000\"")));
        backend->addDish(dish(7, QStringLiteral("\"10000\"")));
        backend->addDish(dish(8, QStringLiteral("null")));
        // Dish 7 was added twice but counts once, so dishes 7 and 8 make 2 and not 3.
        QTRY_COMPARE(cart.badgeCount(), 2);
        // Dish 7 twice gives 2 x 10000 = 20000; the remaining 165 comes from the bill in the
        // fixture. The null price of dish 8 must not spoil the sum.
        QTRY_COMPARE(cart.amount(), 20165.0);
        QCOMPARE(cart.amountText(), AppConfig::currencyFormat(20165.0));
    }

    void cartWithoutOrderIsEmptyAndDoesNotOpen() {
        CartInfoViewModel cart;
        // Waits for the load to finish, so the zeros below are its result and not just the
        // starting values.
        QTRY_VERIFY(productsSelectingByOrderProvider().hasData());
        QCOMPARE(cart.badgeCount(), 0);
        QCOMPARE(cart.amount(), 0.0);
        // The question itself shows the message, which is why one is recorded here and none is
        // added once an order is selected.
        QVERIFY(!CartInfoViewModel::canOpenCart());
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages[0].message, "Chưa chọn đơn hàng");
        backend->selectOrder(5, QStringLiteral("B1"));
        QVERIFY(CartInfoViewModel::canOpenCart());
        QCOMPARE(dialogs->messages.size(), 1);
    }

    void choosingTheOrderType_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<bool>("orderKept");
        // Type 1 is online and 2 is in the restaurant. Only a real change of type drops the
        // selected order; pressing the current type keeps it.
        QTest::newRow("online from restaurant") << 2 << 1 << 1 << false;
        QTest::newRow("restaurant from online") << 1 << 2 << 2 << false;
        QTest::newRow("online again") << 1 << 1 << 1 << true;
        QTest::newRow("restaurant again") << 2 << 2 << 2 << true;
    }
    void choosingTheOrderType() {
        QFETCH(int, stored);
        QFETCH(int, pressed);
        QFETCH(int, storedAfter);
        QFETCH(bool, orderKept);
        backend->setTypeOrder(stored);
        backend->selectOrder(5, QStringLiteral("B1"));
        OrderTypeViewModel viewModel;
        QTRY_VERIFY(typeOrderWaiterProvider().hasData());
        OrderTypeViewModel::choose(pressed);
        QCOMPARE(localStorageProvider().getTypeOrderWaiter(), storedAfter);
        QCOMPARE(homeProvider().hasOrderSelect(), orderKept);
        // The choice may cause the stored type to be read again, so the view model is checked only
        // when data is there.
        QTRY_VERIFY(typeOrderWaiterProvider().hasData());
        QCOMPARE(viewModel.online(), storedAfter == 1);
        QCOMPARE(viewModel.typeOrderName(), storedAfter == 1 ? "Bán Online" : "Tại nhà hàng");
    }

    void orderOptionTitleNamesTheType() {
        // The title comes from the stored type at the time of the call, so no view model has to be
        // created.
        backend->setTypeOrder(1);
        QCOMPARE(HomeViewModel::orderOptionTitle(), "Đơn bàn BÁN ONLINE");
        backend->setTypeOrder(2);
        QCOMPARE(HomeViewModel::orderOptionTitle(), "Đơn bàn TẠI NHÀ HÀNG");
    }

    void loginTexts() {
        LoginInfoViewModel info;
        QTRY_VERIFY(!userInfoProvider().isLoading());
        QVERIFY(!info.loaded());
        // Before a login the whole line is empty, without the label standing alone.
        QCOMPARE(info.waiterText(), QString());
        // The null address must come out as an empty string.
        backend->storeLogin(
            R"({"status":200,"data":{"id":3,"name":"Lan"},"token":"t","restaurant":{"id":1,"name":"Quán Gió","address":null}})");
        QTRY_VERIFY(info.loaded());
        QCOMPARE(info.waiterText(), "Phục vụ: Lan");
        QCOMPARE(info.restaurantName(), "Quán Gió");
        QCOMPARE(info.restaurantAddress(), QString());
        QCOMPARE(LoginInfoViewModel::appText(), "Zadirav Ave - V1.2.0");
    }

    void billLineTexts() {
        QCOMPARE(BillLineText::unitPriceText("150000.0"), AppConfig::currencyFormat(150000));
        // Prices arrive as text; one that is not a number is shown as zero.
        QCOMPARE(BillLineText::unitPriceText("abc"), AppConfig::currencyFormat(0));
        QCOMPARE(BillLineText::quantityText(3), "SL: 3");
        // Cancelled amounts are negative numbers and are shown with their sign.
        QCOMPARE(BillLineText::cancelText(-2), "Huỷ: -2");
        QCOMPARE(BillLineText::cancelText(0), "Huỷ: 0");
    }

    void cancelMoreWhileBelowTheQuantity_data() {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("quantityCancel");
        QTest::addColumn<bool>("more");
        QTest::newRow("none cancelled") << 2 << 0 << true;
        // The cancelled amount is zero or negative: 2 - 1 leaves one dish to cancel, while 2 - 2
        // in the next row leaves none.
        QTest::newRow("one of two") << 2 << -1 << true;
        QTest::newRow("all") << 2 << -2 << false;
    }
    void cancelMoreWhileBelowTheQuantity() {
        QFETCH(int, quantity);
        QFETCH(int, quantityCancel);
        QFETCH(bool, more);
        QCOMPARE(BillLineText::canCancelMore(quantity, quantityCancel), more);
    }

    void historyNewestFirstWithItsTexts() {
        backend->selectOrder(5, QStringLiteral("B1"));
        backend->addHistory(
            5,
            R"({"product_id":7,"number_of_product":2,"time":"2024-05-01T12:00:00.000","note":"ít cay"})");
        backend->addHistory(
            5,
            R"({"product_id":7,"number_of_product":-1,"time":"2024-05-01T12:05:09.000","note":null})");
        // This entry is for another dish and the next one for another order. Both are newer than
        // the two wanted ones, so either would show up in the first row if it were let through.
        backend->addHistory(
            5,
            R"({"product_id":8,"number_of_product":1,"time":"2024-05-01T12:06:00.000","note":""})");
        backend->addHistory(
            6,
            R"({"product_id":7,"number_of_product":4,"time":"2024-05-01T12:07:00.000","note":""})");
        RequestHistoryModel model;
        // Starts the load. The order is not passed in; it is the one selected above.
        model.setProductId(7);
        QTRY_COMPARE(model.rowCount(), 2);
        // The entry of 12:05:09 comes first. Its number -1 makes it a cancellation, and the title
        // shows the amount without the sign.
        QCOMPARE(model.data(model.index(0), RequestHistoryModel::TitleRole).toString(),
                 "Yêu cầu huỷ 1");
        // A null note reads as empty text.
        QCOMPARE(model.data(model.index(0), RequestHistoryModel::NoteRole).toString(), QString());
        QCOMPARE(model.data(model.index(0), RequestHistoryModel::TimeRole).toString(),
                 "12:05:09 | 01-05-2024");
        QCOMPARE(model.data(model.index(1), RequestHistoryModel::TitleRole).toString(),
                 "Gọi thêm 2");
        QCOMPARE(model.data(model.index(1), RequestHistoryModel::NoteRole).toString(), "ít cay");
        // No entry has this product, so changing the id must also remove the rows already shown.
        model.setProductId(9);
        QTRY_VERIFY(model.empty());
    }

private:
    std::unique_ptr<TestBackend> backend;
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_MAIN(TestHomeViewModels)

} // namespace test_home_view_models

#include "test_home_view_models.moc"
