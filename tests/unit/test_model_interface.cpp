/*
 * Checks the text outlines that records give of their fields. Outlines derived from the field
 * table are compared with expected text, using three small nested records declared here and some
 * of the network records. For the outlines written by hand, fieldNames reads the names from the
 * record's own field table and each of them has to occur in the text. The tests share no state and
 * can run in any order.
 */
#include "base/json/model_interface.h"
#include "core/network/repository/apply_policy_repository.h"
#include "core/network/repository/category_repository.h"
#include "core/network/repository/coupon_repository.h"
#include "core/network/repository/customer_repository.h"
#include "core/network/repository/orders_repository.h"
#include "core/network/repository/product_checkout_repository.h"
#include "core/network/repository/product_repository.h"
#include "test_registry.h"

#include <QtTest>

namespace test_model_interface {

namespace {

// Every kind of field the outline tells apart, and a record nested twice.
struct Leaf {
    int id = 0;
    bool operator==(const Leaf&) const = default;
    RECORD(Leaf, FIELD(id, "id"))
};

// Puts a Leaf inside a record that Outer holds in turn, so the outline has to nest one block
// within another.
struct Middle {
    std::optional<Leaf> leaf;
    double amount = 0.0;
    bool operator==(const Middle&) const = default;
    RECORD(Middle, FIELD(leaf, "leaf"), FIELD(amount, "amount"))
};

// Reaches Leaf in two ways, through middles and directly through leaves, which shows whether its
// block is repeated.
struct Outer {
    int status = 0;
    std::optional<QString> name;
    rec::Json extra;
    // The outline's @Default(3) comes from this initialiser, as FIELD_OR_DEFAULT names the field
    // without giving a value. Changing the 3 changes the expected text.
    int count = 3;
    bool open = false;
    std::vector<Middle> middles;
    std::optional<std::vector<Leaf>> leaves;
    bool operator==(const Outer&) const = default;
    RECORD(Outer, FIELD(status, "status"), FIELD(name, "name"), FIELD(extra, "extra"),
           FIELD_OR_DEFAULT(count, "count"), FIELD(open, "open"), FIELD(middles, "middles"),
           FIELD(leaves, "leaves"))
};

// The declared field names of T, as the decoder knows them.
template <class T> QStringList fieldNames() {
    QStringList names;
    // fields() gives a tuple, so the names are added by a fold over its elements, in the order
    // they are declared.
    std::apply([&](const auto&... f) { ((names << QString::fromUtf8(f.name)), ...); }, T::fields());
    return names;
}

} // namespace

class TestModelInterface : public QObject {
    Q_OBJECT
private slots:
    void outlineFollowsTheFieldTable() {
        // A plain field is required, an optional one gets a question mark, raw JSON is dynamic,
        // and a field with a default prints it. Below the dashes come the blocks of the records
        // used, two spaces further in per level. Leaf is described inside Middle and not again for
        // leaves.
        QCOMPARE(rec::modelInterface<Outer>(), QStringLiteral("required int status,\n"
                                                              "String? name,\n"
                                                              "dynamic extra,\n"
                                                              "@Default(3) int count,\n"
                                                              "required bool open,\n"
                                                              "required List<Middle> middles,\n"
                                                              "List<Leaf>? leaves,\n"
                                                              "---\n"
                                                              "Middle{\n"
                                                              "  Leaf? leaf,\n"
                                                              "  required double amount,\n"
                                                              "  ---\n"
                                                              "  Leaf{\n"
                                                              "    required int id,\n"
                                                              "  }\n"
                                                              "}\n"));
    }

    void namedOutlineIsTheNestedBlock() {
        QCOMPARE(rec::namedModelInterface<Leaf>(),
                 QStringLiteral("Leaf{\n  required int id,\n}\n"));
        // The named outline is what a record nesting it shows, two spaces in.
        QString indented;
        // The text ends in a newline, so the split leaves an empty last piece. It has to add
        // nothing, or the block would end in a line that the outer text does not have.
        for (const QString& line : CategoryModel::getModelInterface().split(QLatin1Char('\n')))
            indented += line.isEmpty() ? QString() : QStringLiteral("  ") + line + '\n';
        // The added brace closes the record around CategoryModel, so the nested block has to be
        // the last thing in it.
        QVERIFY(CategoryRepository::getModelInterface().endsWith(indented + QStringLiteral("}\n")));
        QVERIFY(
            CategoryModel::getModelInterface().contains(QStringLiteral("  SubCategoryModel{\n")));
    }

    // Each record is described once, also when several fields hold it.
    void aRecordHeldTwiceIsDescribedOnce() {
        const QString text = OrdersRepository::getModelInterface();
        // Counting the name with its brace finds the block itself and leaves out the uses as
        // List<TableModel>.
        QCOMPARE(text.count(QStringLiteral("TableModel{")), 1);
        QVERIFY(text.contains(QStringLiteral("  required List<TableModel> notUse,\n")));
        QVERIFY(text.contains(QStringLiteral("  required List<TableModel> using,\n")));
        QVERIFY(text.contains(QStringLiteral("  WaiterModel{\n")));
    }

    void menuOutlineKeepsTheDefaultOfTheCount() {
        // A default of 0 is printed like any other and does not make the field required. The four
        // spaces ask for a record at least two levels in.
        QVERIFY(ProductRepository::getModelInterface().contains(
            QStringLiteral("    @Default(0) int numberSelecting,\n")));
    }

    // The texts written out by hand still declare every field their record decodes.
    void writtenOutTextsNameEveryField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        // Each row joins the names of the outer record, its data and the records inside into one
        // list. A new field name in one of these records fails the row until the written text has
        // it too.
        QTest::newRow("bill") << ProductCheckoutRepository::getModelInterface()
                              << fieldNames<ProductCheckoutRepository>() +
                                     fieldNames<ProductCheckoutRepositoryData>() +
                                     fieldNames<ProductCheckoutModel>();
        QTest::newRow("coupon") << CouponRepository::getModelInterface()
                                << fieldNames<CouponRepository>() +
                                       fieldNames<CouponRepositoryData>() +
                                       fieldNames<CustomerPolicyModel>() +
                                       fieldNames<DiscountPolicy>();
        QTest::newRow("customer") << CustomerRepository::getModelInterface()
                                  << fieldNames<CustomerRepository>() +
                                         fieldNames<CustomerRepositoryData>() +
                                         fieldNames<CustomerPolicyModel>() +
                                         fieldNames<DiscountPolicy>();
        QTest::newRow("policies") << ApplyPolicyRepository::getModelInterface()
                                  << fieldNames<ApplyPolicyRepository>() +
                                         fieldNames<ApplyPolicyRepositoryData>() +
                                         fieldNames<PolicyResultModel>();
    }
    void writtenOutTextsNameEveryField() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        // The space before and the comma and newline after make it a whole name: a line ending in
        // "order_id," does not pass for "id". On failure the message is the missing name.
        for (const QString& field : fields)
            QVERIFY2(text.contains(QLatin1Char(' ') + field + QStringLiteral(",\n")),
                     qPrintable(field));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestModelInterface)

} // namespace test_model_interface

#include "test_model_interface.moc"
