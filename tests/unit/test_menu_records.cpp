/*
 * Checks how menu answers are read from JSON into records and written back, with no network or
 * screen involved. Fixtures and short JSON texts go through rec::fromJson or rec::fromJsonText,
 * and the fields, the encoded form or the thrown error are compared. Together the tests draw the
 * line between required and optional: a dish needs id and category_id, a category needs id and
 * title, while a missing dish list, price or selected count is accepted.
 */
#include "core/network/repository/category_repository.h"
#include "core/network/repository/product_repository.h"
#include "fixture.h"
#include "test_registry.h"

#include <QtTest>

namespace test_menu_records {

namespace {

// Wraps the dishes the way the server does, in two levels that are both called "data": the outer
// one holds the status, the inner one the list.
rec::Json productResponse(const rec::Json& products) {
    return rec::Json{{"data", {{"status", 200}, {"data", products}}}};
}

} // namespace

class TestMenuRecords : public QObject {
    Q_OBJECT
private slots:
    void readsTheMenuFixture() {
        const auto products =
            rec::fromJson<ProductRepository>(rec::parse(readFixture("menu_products.json")));
        QCOMPARE(products.data.data->size(), std::size_t(3));
        const ProductModel& pho = products.data.data->at(0);
        QCOMPARE(pho.name, QStringLiteral("Phở bò"));
        // The price stays the text the server sent, with its two decimals; turning it into a
        // number is left to unitPriceValue().
        QCOMPARE(pho.unitPrice, QStringLiteral("65000.00"));
        QCOMPARE(pho.numberSelecting, 0);
        QCOMPARE(products.data.data->at(2).numberSelecting, 3);

        const auto categories =
            rec::fromJson<CategoryRepository>(rec::parse(readFixture("menu_categories.json")));
        const auto& list = categories.data.data;
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[0].children->at(1).title, QStringLiteral("Cơm"));
        QVERIFY(list[0].hasChildren());
        QVERIFY(!list[1].hasChildren()); // empty list
        QVERIFY(!list[2].hasChildren()); // key absent
    }

    // The keys are given as category_id, id but written with id first and category_id last, so the
    // order is the record's own and not that of the input. Fields without a value are written as
    // null and not left out, while number_selecting is written as 0.
    void productWritesEveryKeyInOrder() {
        const auto product = rec::fromJson<ProductModel>(rec::Json{{"category_id", 2}, {"id", 9}});
        QCOMPARE(
            QString::fromStdString(rec::encode(product).dump()),
            QStringLiteral(R"({"id":9,"name":null,"slug":null,"menu_number":null,)"
                           R"("unit_price":null,"discount_price":null,"currency_code":null,)"
                           R"("image":null,"description":null,"number_selecting":0,"unit":null,)"
                           R"("printer_type":null,"tax":null,"category_id":2})"));
        QCOMPARE(product.toString(),
                 QStringLiteral("ProductModel(id: 9, name: null, slug: null, menuNumber: null, "
                                "unitPrice: null, discountPrice: null, currencyCode: null, "
                                "image: null, description: null, numberSelecting: 0, unit: null, "
                                "printerType: null, tax: null, categoryId: 2)"));
    }

    void taxTravelsUnchanged_data() {
        QTest::addColumn<QString>("tax");
        // Each row is JSON source, which is why the text row carries its own quotes: "10%" with
        // them is a string, 8 without them a number.
        QTest::newRow("integer") << "8";
        QTest::newRow("real") << "8.5";
        QTest::newRow("text") << R"("10%")";
        QTest::newRow("null") << "null";
    }
    void taxTravelsUnchanged() {
        QFETCH(QString, tax);
        rec::Json json{{"id", 1}, {"category_id", 2}};
        json["tax"] = rec::parse(tax);
        const auto product = rec::fromJson<ProductModel>(json);
        // The values are compared as JSON, so a tax that came as a number has to leave as one and
        // a text as a text.
        QCOMPARE(rec::encode(product)["tax"], rec::parse(tax));
        QCOMPARE(rec::fromJson<ProductModel>(rec::encode(product)), product);
    }

    void numberSelectingDefaultsToZero_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("count");
        QTest::newRow("absent") << R"({"id":1,"category_id":2})" << 0;
        QTest::newRow("null") << R"({"id":1,"category_id":2,"number_selecting":null})" << 0;
        QTest::newRow("present") << R"({"id":1,"category_id":2,"number_selecting":4})" << 4;
    }
    void numberSelectingDefaultsToZero() {
        QFETCH(QString, json);
        QFETCH(int, count);
        QCOMPARE(rec::fromJsonText<ProductModel>(json).numberSelecting, count);
    }

    // One bad dish or category fails the whole answer: the menu is never partial.
    void badEntryFailsTheWholeList_data() {
        QTest::addColumn<bool>("isProduct");
        QTest::addColumn<QString>("entry");
        QTest::newRow("dish without id") << true << R"({"name":"x","category_id":2})";
        QTest::newRow("dish without category_id") << true << R"({"id":5})";
        // A price has to arrive as text: the bare number 65000 is refused, not converted.
        QTest::newRow("dish with numeric unit_price")
            << true << R"({"id":5,"category_id":2,"unit_price":65000})";
        // 5.5 is an error and is not cut down to 5, which could be the id of another dish.
        QTest::newRow("dish with fractional id") << true << R"({"id":5.5,"category_id":2})";
        QTest::newRow("category without title") << false << R"({"id":5})";
        QTest::newRow("category without id") << false << R"({"title":"x"})";
        // The check reaches into children: the outer category is complete, and the error one level
        // down still fails the list.
        QTest::newRow("sub-category without title")
            << false << R"({"id":5,"title":"x","children":[{"id":51}]})";
    }
    void badEntryFailsTheWholeList() {
        QFETCH(bool, isProduct);
        QFETCH(QString, entry);
        if (isProduct) {
            // The first entry is valid, so an error can come only from the second, and it shows
            // that the good dish is not returned on its own. Json::array() makes the outer braces
            // a list, while the inner pairs form an object.
            const rec::Json list =
                rec::Json::array({{{"id", 1}, {"category_id", 2}}, rec::parse(entry)});
            QVERIFY_THROWS_EXCEPTION(rec::DecodeError,
                                     rec::fromJson<ProductRepository>(productResponse(list)));
        } else {
            const rec::Json list =
                rec::Json::array({{{"id", 1}, {"title", "ok"}}, rec::parse(entry)});
            QVERIFY_THROWS_EXCEPTION(rec::DecodeError,
                                     rec::fromJson<CategoryRepository>(
                                         rec::Json{{"data", {{"status", 200}, {"data", list}}}}));
        }
    }

    void productListMayBeMissing_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("null") << R"({"data":{"status":200,"data":null}})";
        QTest::newRow("absent") << R"({"data":{"status":200}})";
    }
    void productListMayBeMissing() {
        QFETCH(QString, json);
        // Null and a missing key both leave the optional empty, which differs from an empty list,
        // so code has to check it before reading the dishes.
        QVERIFY(!rec::fromJsonText<ProductRepository>(json).data.data.has_value());
    }

    void unitPriceValueCountsUnreadableAsZero_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("price");
        QTest::newRow("decimal text")
            << R"({"id":1,"category_id":2,"unit_price":"65000.50"})" << 65000.5;
        QTest::newRow("absent") << R"({"id":1,"category_id":2})" << 0.0;
        // A price in words is still a valid record, unlike the numeric one above: decoding keeps
        // the text and the conversion gives 0.
        QTest::newRow("not a number")
            << R"({"id":1,"category_id":2,"unit_price":"liên hệ"})" << 0.0;
    }
    void unitPriceValueCountsUnreadableAsZero() {
        QFETCH(QString, json);
        QFETCH(double, price);
        // QCOMPARE lets doubles differ by a tiny relative amount, but that margin shrinks to
        // nothing at 0.0, so those rows need an exact zero.
        QCOMPARE(rec::fromJsonText<ProductModel>(json).unitPriceValue(), price);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestMenuRecords)

} // namespace test_menu_records

#include "test_menu_records.moc"
