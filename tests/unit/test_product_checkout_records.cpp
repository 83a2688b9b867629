/*
 * Checks how the answer holding a bill, and the lines in it, decode from JSON and encode again.
 * The envelope is lenient, as status and data may both be absent, but a line needs all its keys
 * except printer_type. The fixture supplies a normal bill and the literals supply incomplete ones.
 */
#include "core/network/repository/product_checkout_repository.h"
#include "fixture.h"
#include "test_registry.h"

#include <QtTest>

namespace test_product_checkout_records {

class TestProductCheckoutRecords : public QObject {
    Q_OBJECT
private slots:
    void readsTheBillFixture() {
        const auto bill = rec::fromJson<ProductCheckoutRepository>(
            rec::parse(readFixture("product_checkout.json")));
        // The lines sit inside the first entry of data. This is a reference into bill, which has
        // to outlive it.
        const auto& lines = bill.data->at(0).orderItem;
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].totalOrdered, 120.0); // integer in the answer
        QCOMPARE(lines[0].tax, 0.0);
        QCOMPARE(lines[0].printerType, 1);
        QVERIFY(!lines[1].printerType);
        // A cancelled quantity may be negative and is kept as it stands.
        QCOMPARE(lines[1].quantityCancel, -1);
        // Reals stay reals when written back.
        QCOMPARE(
            QString::fromStdString(rec::encode(lines[0]).dump()),
            QStringLiteral(R"({"id":10,"quantity":2,"unit_price":"65000.00","name":"Phở bò",)"
                           R"("unit":"tô","tax":0.0,"total_ordered":120.0,"quantity_cancel":0,)"
                           R"("printer_type":1})"));
    }

    void lineNeedsItsRequiredKeys_data() {
        QTest::addColumn<QString>("dropped");
        // printer_type is not in the list because a line without it is valid.
        for (const char* key : {"id", "quantity", "unit_price", "name", "unit", "tax",
                                "total_ordered", "quantity_cancel"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void lineNeedsItsRequiredKeys() {
        QFETCH(QString, dropped);
        rec::Json line{
            {"id", 1},      {"quantity", 1}, {"unit_price", "1"},  {"name", "x"},
            {"unit", "ly"}, {"tax", 0},      {"total_ordered", 1}, {"quantity_cancel", 0}};
        // Shows first that the full line decodes, with integers accepted for tax and
        // total_ordered. The exception below is then due to the dropped key alone.
        QVERIFY(rec::fromJson<ProductCheckoutModel>(line).id == 1);
        line.erase(dropped.toStdString());
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<ProductCheckoutModel>(line));
    }

    void envelopeFieldsAreOptional() {
        const auto bill = rec::fromJsonText<ProductCheckoutRepository>("{}");
        QVERIFY(!bill.status);
        // Leaving data out is accepted, but an entry holding only an id makes the whole bill fail.
        QVERIFY(!bill.data);
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJsonText<ProductCheckoutRepository>(
                                                       R"({"data":[{"id":1}]})"));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestProductCheckoutRecords)

} // namespace test_product_checkout_records

#include "test_product_checkout_records.moc"
