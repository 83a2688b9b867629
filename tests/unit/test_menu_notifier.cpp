/*
 * Drives the logic of the menu screen without a window: loading, error views, search, pull to
 * refresh, cart buttons, ordered counts and combo descriptions. Requests end in a FakeTransport,
 * whose handler picks an answer by address, and messages to the user end in a FakeDialogService,
 * so a test can check both what was asked and what was said. The notifiers come from provider
 * functions and keep their state between calls, which is why init() and cleanup() reset around
 * each test. A typical test sets the answers, waits for menu.init(), then reads the notifier and
 * its rail and section models.
 */
#include "base/state/registry.h"
#include "configs/api_config.h"
#include "configs/app_config.h"
#include "core/network/rest_client.h"
#include "core/services/local_network_service.h"
#include "fake_dialog_service.h"
#include "fake_transport.h"
#include "fixed_pinger.h"
#include "fixture.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/menu/menu_id_notifier.h"
#include "ui/pages/menu/product_box_view_model.h"
#include "ui/pages/menu/product_detail.h"

#include <QtTest>

namespace test_menu_notifier {

namespace {

const QByteArray badCategories = R"({"data":{"status":200,"data":[{"id":1}]}})";
const QByteArray noCategories = R"({"data":{"status":200,"data":[]}})";

// Answers the two menu calls (and the bill of the selected order) by address.
HttpResponse menuAnswer(const HttpRequest& request, const QByteArray& categories,
                        const QByteArray& products) {
    // Matching on a part of the address leaves the host and the query out of it, so the same
    // answer serves whatever category is asked for.
    if (request.url.contains(QLatin1String("make-waiter-restaurant-category")))
        return {200, categories, {}};
    if (request.url.contains(QLatin1String("make-menu-search")))
        return {200, products, {}};
    if (request.url.contains(QLatin1String("orders-for-table")))
        return {200, readFixture("product_checkout.json"), {}};
    return {404, "{}", {}};
}

// Both menu addresses contain "make-" and the bill's address does not, so one full load adds 2
// whether or not a bill was fetched as well.
int menuCalls(const FakeTransport& transport) {
    int count = 0;
    for (const HttpRequest& call : transport.calls)
        count += call.url.contains(QLatin1String("make-")) ? 1 : 0;
    return count;
}

// The id is free to choose as far as the answers go: menuAnswer() returns the same bill for each
// order.
OrderModel order41() {
    OrderModel order;
    order.id = 41;
    order.name = QStringLiteral("B1,B2");
    return order;
}

} // namespace

class TestMenuNotifier : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        resetDevice();
        ApiConfig::changeApi(QStringLiteral("http://10.1.2.3/api"));
        transport = std::make_shared<FakeTransport>();
        // setMenu() writes its handler into transport, so the transport has to be created first.
        setMenu(readFixture("menu_categories.json"), readFixture("menu_products.json"));
        restClient().setTransport(transport);
        // Constructing the object is all the tests do to receive messages, so it has to exist
        // before the first action that may show one.
        dialogs = std::make_unique<FakeDialogService>();
    }

    // Takes the fakes out again so that none reaches the next test. The pinger is cleared here for
    // each test, though just the refresh test sets one, because a failed check leaves a test early
    // and would skip a reset at its end.
    void cleanup() {
        restClient().setTransport(nullptr);
        LocalNetworkService::setPinger(nullptr);
        dialogs.reset();
        resetDevice();
    }

    void loadsCategoriesThenDishes() {
        MenuIdNotifier& menu = menuIdProvider();
        QCOMPARE(menu.state().pageState, MenuIdPageState::loading);
        QCoro::waitFor(menu.init());

        const MenuIdState& state = menu.state();
        QCOMPARE(state.pageState, MenuIdPageState::normal);
        QCOMPARE(transport->calls.size(), 2);
        QVERIFY(
            transport->calls[0].url.endsWith(QLatin1String("/v1/make-waiter-restaurant-category")));
        // The category is left empty, and this single answer brings dishes of different
        // categories.
        QVERIFY(transport->calls[1].url.endsWith(QLatin1String("/v1/make-menu-search?category=")));
        QCOMPARE(state.categories.size(), std::size_t(3));
        QCOMPARE(state.products.size(), std::size_t(3));
        QCOMPARE(state.subCategories.size(), std::size_t(2));
        QCOMPARE(state.subCategories[1].id, 22);
        // The first category has sub-categories: its first one is shown first.
        QCOMPARE(state.categoryIdView, std::optional<int>(21));
        // Row 0 is the first category. Its group is open, so its sub-categories follow directly
        // and 21 lands in row 1.
        QCOMPARE(menu.rail()->rowOfSubCategory(21), 1);
        // The fixture's dishes sit under parent 2 and category 3: only 3 has a section to show.
        QCOMPARE(menu.sections()->visibleSectionCount(), 1);
        QVERIFY(menu.product(11) != nullptr);
        // An unknown id gives a null pointer, which callers have to check for.
        QCOMPARE(menu.product(99), nullptr);
    }

    void firstSectionIsThePlainFirstCategory() {
        // Neither category has sub-categories, one through an empty list and one through a missing
        // key. With nothing below it, the first category is shown under its own id, 7.
        setMenu(
            R"({"data":{"status":1,"data":[{"id":7,"title":"Lẩu","children":[]},{"id":8,"title":"Nướng"}]}})",
            R"({"data":{"status":1}})");
        QCoro::waitFor(menuIdProvider().init());
        QCOMPARE(menuIdProvider().state().categoryIdView, std::optional<int>(7));
        // An answer without a dish list is a menu without dishes.
        QCOMPARE(menuIdProvider().state().pageState, MenuIdPageState::normal);
        QVERIFY(menuIdProvider().state().products.empty());
    }

    void emptyCategoryListEndsInTheEmptyView() {
        setMenu(noCategories, readFixture("menu_products.json"));
        MenuIdNotifier& menu = menuIdProvider();
        QCoro::waitFor(menu.init());
        // No categories is a valid answer and not an error. The dishes are still sent, so the
        // empty sections below come from the missing categories alone.
        QCOMPARE(menu.pageState(), MenuIdNotifier::Normal);
        QVERIFY(!menu.hasCategories());
        // -1 stands for an empty categoryIdView.
        QCOMPARE(menu.categoryIdViewOrNone(), -1);
        QCOMPARE(menu.sections()->rowCount(), 1); // the end marker only
    }

    void aBadAnswerShowsTheErrorAndKeepsTheMenu_data() {
        QTest::addColumn<QByteArray>("categories");
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message"); // what the error view says
        const QString generic = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại");
        const QByteArray json = "application/json";
        QTest::newRow("category without title")
            << badCategories << readFixture("menu_products.json") << 200 << json << generic;
        QTest::newRow("dish without category_id")
            << readFixture("menu_categories.json")
            << QByteArray(R"({"data":{"status":1,"data":[{"id":1}]}})") << 200 << json << generic;
        QTest::newRow("not JSON") << QByteArray("<html>") << QByteArray("{}") << 200 << json
                                  << generic;
        // The dish itself is complete; what is missing is the end of the list and of the two
        // objects around it. Such an answer has to fail and not pass as a shorter menu.
        QTest::newRow("dish list cut short")
            << readFixture("menu_categories.json")
            << QByteArray(R"({"data":{"status":1,"data":[{"id":1,"category_id":2})") << 200 << json
            << generic;
        QTest::newRow("server error") << QByteArray("{}") << QByteArray("{}") << 500 << json
                                      << QStringLiteral("Sự cố khi kết nối tới máy chủ");
        // Both bodies are good, so the header alone makes this row fail. Its message names the
        // charset where the unreadable bodies above get the generic text.
        QTest::newRow("charset this system cannot read")
            << readFixture("menu_categories.json") << readFixture("menu_products.json") << 200
            << QByteArray("application/json; charset=x-made-up")
            << QStringLiteral("Bảng mã không hỗ trợ: x-made-up");
    }
    void aBadAnswerShowsTheErrorAndKeepsTheMenu() {
        QFETCH(QByteArray, categories);
        QFETCH(QByteArray, products);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        MenuIdNotifier& menu = menuIdProvider();
        // A good load comes first so that there is a menu to keep, and the keyword gives the later
        // retry something to clear.
        QCoro::waitFor(menu.init());
        menu.changeSearch(QStringLiteral("phở"));

        transport->handler = [=](const HttpRequest& request) {
            // The status and the header are replaced on both menu answers. With 500 the bodies no
            // longer matter, while with 200 the row fails on a body or on the charset.
            HttpResponse answer = menuAnswer(request, categories, products);
            answer.statusCode = status;
            answer.headers = {{"Content-Type", contentType}};
            return answer;
        };
        QCoro::waitFor(menu.init());
        QCOMPARE(menu.pageState(), MenuIdNotifier::ErrorLoading);
        QCOMPARE(menu.errorMessage(), message);
        // The rows "not JSON" and "server error" send no lists at all, so there the counts of 3
        // can only be left over from the first load.
        QCOMPARE(menu.state().categories.size(), std::size_t(3));
        QCOMPARE(menu.state().products.size(), std::size_t(3));

        // Retry after the server is fixed.
        setMenu(readFixture("menu_categories.json"), readFixture("menu_products.json"));
        QCoro::waitFor(menu.init());
        QCOMPARE(menu.pageState(), MenuIdNotifier::Normal);
        // "phở", typed before the failed load, is gone once the retry has succeeded.
        QCOMPARE(menu.keywordSearch(), QString());
    }

    void aLaterLoadWinsOverOneStillRunning() {
        MenuIdNotifier& menu = menuIdProvider();
        // A queued answer goes before the handler set in init(), so the first load gets stuck on
        // this one. The second load finds the queue used up and is served by the handler.
        transport->answers = {FakeTransport::hang()};
        auto first = menu.init();
        setMenu(noCategories, R"({"data":{"status":1,"data":[]}})");
        QCoro::waitFor(menu.init());
        // The second load has finished with its empty menu while the first is still waiting.
        QVERIFY(!menu.hasCategories());
        // The first load's answer arrives last and is dropped.
        transport->release({200, readFixture("menu_categories.json"), {}});
        // Waiting for the first load makes sure its late answer has been dealt with before the
        // checks. That answer holds three categories, so applying it would turn hasCategories()
        // true again.
        QCoro::waitFor(std::move(first));
        QVERIFY(!menu.hasCategories());
        QCOMPARE(menu.pageState(), MenuIdNotifier::Normal);
    }

    void priceThatIsNotANumberShowsZero_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("amount");
        QTest::newRow("decimal text") << "65000.00" << 65000.0;
        QTest::newRow("absent") << QString() << 0.0;
        QTest::newRow("words") << "liên hệ" << 0.0;
        // The leading digits are not used: a text that is not a number as a whole counts as 0, not
        // as 15000.
        QTest::newRow("number with unit") << "15000đ" << 0.0;
    }
    void priceThatIsNotANumberShowsZero() {
        QFETCH(QString, price);
        QFETCH(double, amount);
        // A null price leaves the unit_price key out of the dish. The test is for null and not for
        // empty, since an empty text would be written as a key with the value "".
        const QString dish =
            price.isNull()
                ? QStringLiteral(R"({"id":5,"category_id":3})")
                : QStringLiteral(R"({"id":5,"category_id":3,"unit_price":"%1"})").arg(price);
        setMenu(readFixture("menu_categories.json"),
                QStringLiteral(R"({"data":{"status":1,"data":[%1]}})").arg(dish).toUtf8());
        MenuIdNotifier& menu = menuIdProvider();
        QCoro::waitFor(menu.init());
        QCOMPARE(menu.pageState(), MenuIdNotifier::Normal);
        // The expected text comes from the same formatter as the app's, so the test fixes the
        // amount and not the way it is written.
        const QString expected = AppConfig::currencyFormat(amount);
        // The dish belongs to category 3, whose section is in row 1. The section before it has
        // nothing to show but still takes up a row.
        const auto dishes =
            menu.sections()->data(menu.sections()->index(1), MenuListModel::DishesRole).toList();
        QCOMPARE(dishes.size(), 1);
        QCOMPARE(dishes[0].toMap()[QStringLiteral("priceText")].toString(), expected);
        // The detail is given just the id, so dish 5 has to be in the loaded menu by now.
        ProductDetail detail;
        detail.setProductId(5);
        QCOMPARE(detail.priceText(), expected);
    }

    void searchKeepsTheKeywordAndALoadResetsIt() {
        MenuIdNotifier& menu = menuIdProvider();
        QCoro::waitFor(menu.init());
        QSignalSpy changed(&menu, &MenuIdNotifier::stateChanged);
        menu.changeSearch(QStringLiteral("pizza"));
        QCOMPARE(changed.size(), 1);
        // No dish of the fixture matches "pizza", so the one visible section disappears.
        QCOMPARE(menu.sections()->visibleSectionCount(), 0);
        menu.changeSearch(QStringLiteral("pizza"));
        // Still 1: setting the same keyword again is no change and sends no signal.
        QCOMPARE(changed.size(), 1);
        menu.updateCategoryViewId(3);
        QCOMPARE(menu.categoryIdViewOrNone(), 3);
        // Every group closes: Món chính, Đồ uống (selected), Tráng miệng.
        QCOMPARE(menu.rail()->rowCount(), 3);
        QCOMPARE(menu.rail()->data(menu.rail()->index(1), MenuRailModel::SelectedRole).toBool(),
                 true);
        // A load starts the view afresh: "pizza" is cleared, which brings the section back, and
        // the view moves from 3 to the first sub-category, 21.
        QCoro::waitFor(menu.init());
        QCOMPARE(menu.keywordSearch(), QString());
        QCOMPARE(menu.sections()->visibleSectionCount(), 1);
        QCOMPARE(menu.categoryIdViewOrNone(), 21);
    }

    void pullToRefreshNeedsTheNetwork_data() {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("host answers") << true;
        QTest::newRow("host silent") << false;
    }
    void pullToRefreshNeedsTheNetwork() {
        QFETCH(bool, reachable);
        MenuIdNotifier& menu = menuIdProvider();
        QCoro::waitFor(menu.init());
        const int before = menuCalls(*transport);
        // From here on the server has an empty menu, so a reload shows itself by the categories
        // disappearing and a skipped one by their staying.
        setMenu(noCategories, R"({"data":{"status":1,"data":[]}})");
        auto pinger = std::make_shared<FixedPinger>();
        pinger->reachable = reachable;
        LocalNetworkService::setPinger(pinger);

        // The refresh is not awaited, so screen has to stay alive until the checks below have seen
        // it end.
        QObject screen;
        menu.refreshWithNetworkCheck(&screen);
        if (reachable) {
            QTRY_VERIFY(!menu.hasCategories());
            // A load makes two menu calls: before is 2 after the first load, so a refresh brings
            // it to 4.
            QCOMPARE(menuCalls(*transport), before + 2);
            QVERIFY(dialogs->messages.isEmpty());
        } else {
            // The message tells that the network check has ended. Waiting for it first gives the
            // call count below a meaning, as right after the start no request could have been made
            // in either case.
            QTRY_COMPARE(dialogs->messages.size(), 1);
            QCOMPARE(
                dialogs->messages[0].message,
                QStringLiteral("Mạng không xác định, vui lòng kiểm tra lại kết nối và thử lại"));
            QCOMPARE(menuCalls(*transport), before);
            QVERIFY(menu.hasCategories());
            QCOMPARE(menu.pageState(), MenuIdNotifier::Normal);
        }
    }

    void quantityButtonsChangeTheSelectedOrdersCart() {
        MenuIdNotifier& menu = menuIdProvider();
        QCoro::waitFor(menu.init());
        ProductBoxViewModel& box = productBoxProvider();

        // Without a selected order nothing is collected.
        box.add(10);
        // The buttons return before their work is done, so each result is polled for. Waiting
        // between presses also makes each one start from a settled count.
        QTRY_COMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages[0].message, QStringLiteral("Chưa chọn đơn hàng"));

        homeProvider().changeOrderSelect(order41());
        box.add(10);
        QTRY_COMPARE(box.count(10), 1);
        box.add(10);
        QTRY_COMPARE(box.count(10), 2);
        box.add(11);
        QTRY_COMPARE(box.count(11), 1);
        QCOMPARE(box.cartStatus(), int(AsyncValue::Data));
        // Minus lowers the count; at 1 the (delete) button takes the dish out.
        box.remove(10);
        QTRY_COMPARE(box.count(10), 1);
        box.remove(10);
        // The dish's key goes away altogether; it does not stay with a count of 0. The keys are
        // product ids written as text.
        QTRY_VERIFY(!box.counts().contains(QStringLiteral("10")));
        QCOMPARE(box.count(11), 1);
        // Still the one message from the press without an order, so none of the accepted presses
        // showed another.
        QCOMPARE(dialogs->messages.size(), 1);
        // Taking out a dish that is not there is refused with the message.
        box.remove(10);
        QTRY_COMPARE(dialogs->messages.size(), 2);
        QCOMPARE(dialogs->messages[1].message, QStringLiteral("Có lỗi xảy ra, vui lòng thử lại"));
    }

    void orderedCountComesFromTheBill() {
        ProductBoxViewModel& box = productBoxProvider();
        QVERIFY(box.orderedTexts().isEmpty());
        homeProvider().changeOrderSelect(order41());
        // Selecting the order starts fetching the bill, so the first line is polled for. The line
        // of dish 11 comes from the same bill and can be compared at once.
        QTRY_COMPARE(box.orderedTexts().value(QStringLiteral("10")).toString(),
                     QStringLiteral("Đã gọi: 2"));
        QCOMPARE(box.orderedTexts().value(QStringLiteral("11")).toString(),
                 QStringLiteral("Đã gọi: 3"));
        // A dish that is not on the bill has no entry, rather than a line with the count 0.
        QVERIFY(!box.orderedTexts().contains(QStringLiteral("12")));
        // No selected order: no bill, no line.
        homeProvider().changeOrderSelect(std::nullopt);
        QTRY_VERIFY(box.orderedTexts().isEmpty());
    }

    void comboDescription_data() {
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<int>("parts"); // -1: not a combo
        // An empty list is a combo with 0 parts, which has to stay distinct from no combo at all.
        QTest::newRow("empty list") << QVariant(QStringLiteral("[]")) << 0;
        // A part may lack its keys: {} still counts, and its name reads as empty.
        QTest::newRow("two parts")
            << QVariant(QStringLiteral(R"([{"name":"Gà","image":"i/1.png"},{}])")) << 2;
        QTest::newRow("html") << QVariant(QStringLiteral("<p>Phở <b>bò</b></p>")) << -1;
        QTest::newRow("plain text") << QVariant(QStringLiteral("Món ngon")) << -1;
        QTest::newRow("object") << QVariant(QStringLiteral(R"({"name":"Gà"})")) << -1;
        QTest::newRow("list of numbers") << QVariant(QStringLiteral("[1, 2]")) << -1;
        // A name that is present has to be text. One wrong part turns the whole list into an
        // ordinary description.
        QTest::newRow("part with a numeric name")
            << QVariant(QStringLiteral(R"([{"name":5}])")) << -1;
        QTest::newRow("absent") << QVariant() << -1;
    }
    void comboDescription() {
        QFETCH(QVariant, description);
        QFETCH(int, parts);
        ProductModel product;
        product.id = 1;
        if (description.isValid())
            product.description = description.toString();
        const auto combo = getComboDescription(product);
        // The size is cast to int so that it can share a type with -1; as an unsigned value -1
        // would become a huge count.
        QCOMPARE(combo ? static_cast<int>(combo->size()) : -1, parts);

        ProductDetail detail;
        detail.setProduct(product);
        QCOMPARE(detail.isCombo(), parts >= 0);
        QCOMPARE(detail.comboParts()->rowCount(), std::max(parts, 0));
        // What is not a combo is shown as it came, be it HTML, plain text or JSON of another
        // shape. A fixed text stands in for a missing description.
        if (parts < 0)
            QCOMPARE(detail.descriptionHtml(), description.isValid()
                                                   ? description.toString()
                                                   : QStringLiteral("Không có thông tin"));
        if (parts == 2) {
            QCOMPARE(detail.comboParts()
                         ->data(detail.comboParts()->index(0), ComboPartsModel::NameRole)
                         .toString(),
                     QStringLiteral("Gà"));
            QCOMPARE(detail.comboParts()
                         ->data(detail.comboParts()->index(1), ComboPartsModel::NameRole)
                         .toString(),
                     QString());
        }
    }

private:
    // Replaces the handler, so later requests see the new menu at once. The lambda copies both
    // bodies, because it outlives this call and callers pass temporaries.
    void setMenu(const QByteArray& categories, const QByteArray& products) {
        transport->handler = [=](const HttpRequest& request) {
            return menuAnswer(request, categories, products);
        };
    }

    // Shared with the REST client; the tests keep this handle to change the answers and to read
    // the recorded calls.
    std::shared_ptr<FakeTransport> transport;
    std::unique_ptr<FakeDialogService> dialogs;
};

ZADIRAV_TEST_GUILESS_MAIN(TestMenuNotifier)

} // namespace test_menu_notifier

#include "test_menu_notifier.moc"
