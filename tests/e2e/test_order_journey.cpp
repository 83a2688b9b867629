/*
 * Drives one table order from opening to cancelling against a demo restaurant server, calling the
 * app's home flows, providers and view models directly instead of clicking through screens. The
 * steps build on each other: the order created first is the one that is moved, filled and
 * cancelled, and its id ties the checks together. The home provider holds the selected order, the
 * free tables are fetched again after a change, and a fake dialog service answers and records what
 * the waiter would see. Results that arrive later are awaited or polled with a timeout.
 */
#include "await.h"
#include "configs/app_config.h"
#include "core/network/product_client.h"
#include "fake_dialog_service.h"
#include "journey_start.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/cart_info_view_model.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_order_flows.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/home_view_model.h"
#include "ui/pages/home/table_chip_model.h"
#include "ui/pages/menu/product_detail.h"

#include <QtTest>
#include <algorithm>
#include <optional>

namespace test_order_journey {

namespace {

// Upper limit in milliseconds for each polled check; a check that holds earlier goes on at once.
constexpr int stepWaitMs = 20000;

std::vector<int> idsOf(const std::vector<TableModel>& tables) {
    std::vector<int> ids;
    for (const TableModel& table : tables)
        ids.push_back(table.id);
    return ids;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// A waiter opens an order on two free tables, moves it, collects dishes for it, sees the
// cart's count and amount, then cancels it and the tables are free again.
class TestOrderJourney : public QObject {
    Q_OBJECT

    DemoRestaurant server;

    // Refreshes before taking the future, so the ids come from a new read and not from a list
    // loaded before the last step.
    std::vector<int> freeTables() {
        auto& tables = tableAvailableProvider();
        tables.refresh();
        return idsOf(await(tables.future()));
    }

private slots:
    // When this fails, Qt Test runs no test function, so the journey does not start without its
    // server.
    void initTestCase() { QVERIFY(startJourney(server)); }

    void cleanupTestCase() { server.stopServer(); }

    void journey() {
        FakeDialogService dialogs;
        installHomeNetworkCheck();

        // A new order on two free tables becomes the selected one.
        const std::vector<int> before = freeTables();
        // Two tables for the order and a third to move it to. QVERIFY leaves the function on
        // failure, so the indexing below stays in range.
        QVERIFY(before.size() >= 3);
        const int first = before[0], second = before[1], third = before[2];
        QVERIFY(await(home_order_flows::confirmCreateOrder({first, second})));
        // Compares the whole list, so exactly one snack bar may have appeared by now.
        QCOMPARE(dialogs.snackBars, QStringList{QStringLiteral("Đã tạo đơn mới")});
        const auto created = homeProvider().state().orderSelect;
        QVERIFY(created);
        // The order's name joins its tables with commas, so two tables give two parts.
        QCOMPARE(created->name.split(QLatin1Char(',')).size(), 2);
        QCOMPARE(HomeViewModel::orderLabel(), QStringLiteral("Bàn ") + created->name);
        QVERIFY(!contains(freeTables(), first));
        QCOMPARE(homeProvider().state().event, HomeEvent::normal);

        // Moving it: the update dialog starts with its two tables ticked; one is swapped.
        TableChipModel chips;
        chips.setMode(TableChipModel::Update);
        chips.componentComplete();
        // The chips load on their own after componentComplete(); ticks read before the Data status
        // would not yet reflect the order.
        QTRY_COMPARE_WITH_TIMEOUT(chips.status(), AsyncValue::Data, stepWaitMs);
        QCOMPARE(chips.ticked(), (std::vector<int>{first, second}));
        // Unticking the first and ticking the third leaves {second, third}: one table is kept, one
        // released and one taken.
        chips.toggle(first);
        chips.toggle(third);
        QVERIFY(await(home_order_flows::confirmUpdateOrder(chips.ticked())));
        const auto moved = homeProvider().state().orderSelect;
        QVERIFY(moved);
        // The same id with another name shows that the order was moved, not replaced by a new one.
        QCOMPARE(moved->id, created->id);
        QVERIFY(moved->name != created->name);
        const std::vector<int> afterMove = freeTables();
        QVERIFY(contains(afterMove, first));
        QVERIFY(!contains(afterMove, third));

        // Collecting dishes: two portions of one dish and one of another.
        const ProductRepository menu = await(ProductClient().getProductByCategory());
        // Guards the optional list and the two indexed reads that follow.
        QVERIFY(menu.data.data && menu.data.data->size() >= 2);
        const ProductModel dishA = (*menu.data.data)[0];
        const ProductModel dishB = (*menu.data.data)[1];
        auto& home = homeProvider();
        // An empty optional means the dish was accepted; otherwise it would carry a message.
        QCOMPARE(await(home.addProductToOrder(dishA)), std::nullopt);
        QCOMPARE(await(home.addProductToOrder(dishA)), std::nullopt);
        QCOMPARE(await(home.addProductToOrder(dishB)), std::nullopt);
        CartInfoViewModel cart;
        productsSelectingByOrderProvider().refresh();
        // The badge counts different dishes, not portions: adding A, A and B gives 2, while the
        // amount below is twice A's price plus B's.
        QTRY_COMPARE_WITH_TIMEOUT(cart.badgeCount(), 2, stepWaitMs);
        auto& ordered = priceProductCheckoutProvider();
        // Both providers must have finished loading, because the value is dereferenced next and
        // the amount is compared only once.
        QTRY_VERIFY_WITH_TIMEOUT(!ordered.isLoading() && !productCheckoutProvider().isLoading(),
                                 stepWaitMs);
        QCOMPARE(*ordered.value(), 0.0); // nothing sent to the kitchen yet
        QCOMPARE(cart.amount(), 2 * dishA.unitPriceValue() + dishB.unitPriceValue());

        // A dish's detail shows what the server serves for it; a combo lists its parts.
        ProductDetail detail;
        detail.setProduct(dishA);
        QCOMPARE(detail.name(), dishA.name.value_or(QString()).toUpper());
        QCOMPARE(detail.priceText(), AppConfig::currencyFormat(dishA.unitPriceValue()));
        QVERIFY(!detail.descriptionHtml().isEmpty());
        // Picks the first dish with a combo description, so the test does not depend on a fixed
        // dish id or position in the menu.
        const auto combo = std::find_if(
            menu.data.data->begin(), menu.data.data->end(),
            [](const ProductModel& dish) { return getComboDescription(dish).has_value(); });
        QVERIFY(combo != menu.data.data->end());
        detail.setProduct(*combo);
        QVERIFY(detail.isCombo());
        QVERIFY(detail.comboParts()->rowCount() > 0);

        // Cancelling it releases every table and clears the selection.
        dialogs.actionAnswers = {true};
        QVERIFY(await(home_order_flows::cancelSelectedOrder()));
        QCOMPARE(dialogs.snackBars.last(), QStringLiteral("Huỷ đơn bàn thành công!"));
        QVERIFY(!homeProvider().hasOrderSelect());
        QCOMPARE(HomeViewModel::orderLabel(), QStringLiteral("Chưa chọn đơn bàn"));
        // The same cart object is still alive, so this also checks that it follows the
        // cancellation without being rebuilt.
        QTRY_COMPARE_WITH_TIMEOUT(cart.badgeCount(), 0, stepWaitMs);
        const std::vector<int> afterCancel = freeTables();
        // The second table was held throughout and the third only since the move; the first was
        // already released then.
        QVERIFY(contains(afterCancel, second));
        QVERIFY(contains(afterCancel, third));
        auto& orders = ordersProvider();
        orders.refresh();
        const auto open = await(orders.future());
        QVERIFY(std::none_of(open.begin(), open.end(),
                             [&](const OrderModel& o) { return o.id == created->id; }));
        // The fake has recorded since the start, so this covers every step: none of them may have
        // raised a message dialog.
        QVERIFY(dialogs.messages.isEmpty());
    }
};

ZADIRAV_TEST_MAIN(TestOrderJourney)

} // namespace test_order_journey

#include "test_order_journey.moc"
