/*
 * Checks the dishes chosen per order and the history of ordered dishes, both kept as text in the
 * local storage. Some tests call the storage directly; others go through homeProvider(), which
 * acts on the order selected by changeOrderSelect() and yields no value on success or a message
 * for the user on failure. Providers that show the stored data are read with settledValue(). The
 * store and the selected order are global, so resetDevice() runs before each test.
 */
#include "core/storages/local_storage.h"
#include "settled_value.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"

#include <QtTest>

namespace test_selection_store {

namespace {

// numberSelecting is left at its default: the storage does the counting. The price can be varied
// to tell two versions of one dish apart.
ProductModel dish(int id, const QString& price = QStringLiteral("10000")) {
    ProductModel p;
    p.id = id;
    p.name = QStringLiteral("Món %1").arg(id);
    p.unitPrice = price;
    p.categoryId = 2;
    return p;
}

// Reduces a selection to pairs of dish id and portions, in stored order, so that a test can
// compare the whole list at once.
std::vector<std::pair<int, int>> counts(const ProductSelectingModel& selection) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : selection.products)
        out.emplace_back(p.id, p.numberSelecting);
    return out;
}

using Counts = std::vector<std::pair<int, int>>;

// The raw text and not the decoded list, for checks that nothing at all was rewritten.
QString storedSelection() {
    return localStorageProvider().getListText(LocalStorage::productsSelectingKey);
}

// The date is fixed, so the time of day alone decides which entry is newer.
ProductOrderTimeModel entry(int productId, int number, QTime at, const QString& note) {
    return {productId, number, LocalDateTime::fromLocal(QDateTime(QDate(2024, 5, 1), at)), note};
}

const OrderModel order5{5, QStringLiteral("B5"), QStringLiteral("DH-5")};

std::optional<QString> run(QCoro::Task<std::optional<QString>> task) {
    std::optional<QString> result;
    // waitFor blocks until the inner coroutine is done, so the lambda and the variables it
    // captures by reference are still alive each time the coroutine resumes.
    QCoro::waitFor([&]() -> QCoro::Task<> { result = co_await std::move(task); }());
    return result;
}

} // namespace

class TestSelectionStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { resetDevice(); }

    void addingCountsPortionsPerDish() {
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().updateProductsSelecting(5, dish(2));
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().updateProductsSelecting(6, dish(1));
        const auto list = localStorageProvider().getProductsSelecting();
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].orderId, 5);
        // The second addition of dish 1 raises its count to 2 and leaves it in first place,
        // instead of adding an entry at the end. The same dish in order 6 is counted apart.
        QCOMPARE(counts(list[0]), (Counts{{1, 2}, {2, 1}}));
        QCOMPARE(list[1].orderId, 6);
        QCOMPARE(counts(list[1]), (Counts{{1, 1}}));
        // The stored entry is the whole dish, not just its id.
        QCOMPARE(list[0].products[1].name, QStringLiteral("Món 2"));
    }

    // A repeated addition only raises the count. The price of 12000 that comes with the second one
    // is dropped, and the stored 10000 stays.
    void storedDishKeepsTheDataOfItsFirstAddition() {
        localStorageProvider().updateProductsSelecting(5, dish(1, QStringLiteral("10000")));
        localStorageProvider().updateProductsSelecting(5, dish(1, QStringLiteral("12000")));
        const auto stored = localStorageProvider().getProductsSelecting()[0].products[0];
        QCOMPARE(stored.unitPrice, QStringLiteral("10000"));
        QCOMPARE(stored.numberSelecting, 2);
    }

    void removingNeverTakesTheLastPortion() {
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().removeProductsSelecting(5, dish(1));
        QCOMPARE(counts(localStorageProvider().getProductsSelecting()[0]), (Counts{{1, 1}}));
        // At one portion, removing changes nothing. Taking the dish out altogether is the task of
        // deleteProductInOrder.
        localStorageProvider().removeProductsSelecting(5, dish(1));
        QCOMPARE(counts(localStorageProvider().getProductsSelecting()[0]), (Counts{{1, 1}}));
    }

    void deletingTheLastDishLeavesAnEmptySelection() {
        homeProvider().changeOrderSelect(order5);
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().updateProductsSelecting(6, dish(1));
        QCOMPARE(run(homeProvider().deleteProductInOrder(dish(1))), std::nullopt);
        const auto list = localStorageProvider().getProductsSelecting();
        QCOMPARE(list.size(), std::size_t(2));
        // The order keeps its entry with an empty list of dishes, which is not the same as an
        // order without an entry.
        QVERIFY(list[0].products.empty());
        QCOMPARE(counts(list[1]), (Counts{{1, 1}}));
        auto& selection = productsSelectingByOrderProvider();
        selection.refresh();
        const auto value = settledValue(selection);
        // Two checks: the provider has settled on a value, and that value holds a selection. Only
        // then can the selection be read below.
        QVERIFY(value && *value);
        QCOMPARE((*value)->orderId, 5);
        QVERIFY((*value)->products.empty());
    }

    void deleteOrderDropsOnlyThatOrder() {
        localStorageProvider().updateProductsSelecting(5, dish(1));
        localStorageProvider().updateProductsSelecting(6, dish(2));
        // An order id without an entry is no error and leaves the list as it was.
        localStorageProvider().deleteOrder(7);
        QCOMPARE(localStorageProvider().getProductsSelecting().size(), std::size_t(2));
        localStorageProvider().deleteOrder(5);
        const auto list = localStorageProvider().getProductsSelecting();
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(list[0].orderId, 6);
    }

    // A failed change leaves the stored text exactly as it was.
    void failedChangesWriteNothing_data() {
        QTest::addColumn<int>("operation"); // 0 remove, 1 delete
        QTest::addColumn<int>("dishId");
        QTest::addColumn<bool>("orderSelected");
        QTest::addColumn<QString>("stored");
        // Order 5 holds dish 1 alone, so asking for dish 2 fails although the store is sound.
        const QString good =
            R"([{"order_id":5,"products":[{"id":1,"category_id":2,"number_selecting":1}]}])";
        QTest::newRow("remove a dish not selected") << 0 << 2 << true << good;
        QTest::newRow("delete a dish not selected") << 1 << 2 << true << good;
        // The dish is in the store, so the missing order is the only reason for the failure.
        QTest::newRow("delete without a selected order") << 1 << 1 << false << good;
        QTest::newRow("delete in an order without selection")
            << 1 << 1 << true << QStringLiteral(R"([{"order_id":6,"products":[]}])");
        // Valid JSON, but the entry has no "products", so decoding the list fails before the dish
        // is looked for.
        QTest::newRow("remove from a damaged store")
            << 0 << 1 << true << QStringLiteral(R"([{"order_id":5}])");
        QTest::newRow("delete from a store that is not JSON")
            << 1 << 1 << true << QStringLiteral("[{");
    }
    void failedChangesWriteNothing() {
        QFETCH(int, operation);
        QFETCH(int, dishId);
        QFETCH(bool, orderSelected);
        QFETCH(QString, stored);
        // Written as raw text, since the methods that update the selection could not produce the
        // damaged rows.
        localStorageProvider().writeText(LocalStorage::productsSelectingKey, stored);
        if (orderSelected)
            homeProvider().changeOrderSelect(order5);
        const auto result = run(operation == 0 ? homeProvider().removeProductInOrder(dish(dishId))
                                               : homeProvider().deleteProductInOrder(dish(dishId)));
        // Whatever the cause, the user gets the same general message.
        QCOMPARE(result, QStringLiteral("Có lỗi xảy ra, vui lòng thử lại"));
        // The texts are compared letter by letter, so even a rewrite that keeps the meaning but
        // adds or reorders keys would be noticed.
        QCOMPARE(storedSelection(), stored);
    }

    void addingNeedsASelectedOrder() {
        QCOMPARE(run(homeProvider().addProductToOrder(dish(1))),
                 QStringLiteral("Chưa chọn đơn hàng"));
        // The refusal comes before any write: the key does not even exist, which differs from an
        // empty list.
        QVERIFY(!localStorageProvider().readText(LocalStorage::productsSelectingKey));
        homeProvider().changeOrderSelect(order5);
        QCOMPARE(run(homeProvider().addProductToOrder(dish(1))), std::nullopt);
        QCOMPARE(counts(localStorageProvider().getProductsSelecting()[0]), (Counts{{1, 1}}));
        // A damaged store is reported, not overwritten.
        localStorageProvider().writeText(LocalStorage::productsSelectingKey, QStringLiteral("{}"));
        QCOMPARE(run(homeProvider().addProductToOrder(dish(1))),
                 QStringLiteral("Có lỗi xảy ra, vui lòng thử lại"));
        QCOMPARE(storedSelection(), QStringLiteral("{}"));
    }

    void historyIsNewestFirstPerDish() {
        localStorageProvider().updateOrderTime(5,
                                               entry(1, 2, QTime(12, 0), QStringLiteral("ít cay")));
        localStorageProvider().updateOrderTime(5, entry(2, 1, QTime(12, 1), QString()));
        localStorageProvider().updateOrderTime(6, entry(1, 4, QTime(12, 10), QString()));
        // A negative number records portions taken back, with the reason in the note. It is added
        // as a new entry, and the earlier one with 2 portions stays unchanged.
        localStorageProvider().updateOrderTime(
            5, entry(1, -1, QTime(12, 5), QStringLiteral("Hết món")));
        const auto history = localStorageProvider().getOrderTimes();
        QCOMPARE(history.size(), std::size_t(2));
        QCOMPARE(history[0].products.size(), std::size_t(3)); // appended in event order
        QCOMPARE(history[0].products[2].numberOfProduct, -1);

        const auto forDish = localStorageProvider().getOrderTimeForProduct(5, 1);
        QCOMPARE(forDish.size(), std::size_t(2));
        // The store keeps the order of events, while this query returns the newest first: 12:05
        // before 12:00. Dish 2 and the entry of order 6 are left out.
        QCOMPARE(forDish[0].note, QStringLiteral("Hết món"));
        QCOMPARE(forDish[1].note, QStringLiteral("ít cay"));
        // An order without history gives an empty list, not a failure.
        QVERIFY(localStorageProvider().getOrderTimeForProduct(7, 1).empty());
    }

    void historyValueFollowsTheSelectedOrder() {
        // Stored under id 0, the id used while no order is selected, and with 1 portion where
        // order 5 has 3, so the two results can be told apart.
        localStorageProvider().updateOrderTime(
            0, entry(1, 1, QTime(9, 0), QString())); // never an order
        localStorageProvider().updateOrderTime(5, entry(1, 3, QTime(12, 0), QString()));
        // The reference is taken once and used again after the selection changes, so the provider
        // itself must follow the selected order.
        auto& history = orderTimeForProduct(1);
        auto value = settledValue(history);
        QCOMPARE(value->size(), std::size_t(1)); // no order selected: order id 0
        homeProvider().changeOrderSelect(order5);
        value = settledValue(history);
        QCOMPARE(value->size(), std::size_t(1));
        // Both orders have one entry for this dish, so the size alone proves nothing; the 3
        // portions show that the value now comes from order 5.
        QCOMPARE(value->front().numberOfProduct, 3);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestSelectionStore)

} // namespace test_selection_store

#include "test_selection_store.moc"
