/*
 * Feeds small JSON snippets and hand-built records to the checkout's models, repositories and text
 * helpers, and compares the results exactly. The decoding tests set answers that must be refused
 * with a DecodeError against near neighbours that must pass, so together they fix which keys are
 * required. Qt Test runs the private slots of the class; a slot ending in _data fills the table
 * that its namesake reads row by row. No state is kept between the tests, so they do not depend on
 * their order.
 */
#include "base/models/info_policy_checkout_model.h"
#include "core/network/repository/apply_policy_repository.h"
#include "core/network/repository/coupon_repository.h"
#include "core/network/repository/customer_repository.h"
#include "test_registry.h"
#include "ui/pages/checkout/checkout_state.h"
#include "ui/pages/checkout/checkout_texts.h"

#include <QtTest>

namespace test_checkout_records {

// The checkout's records: strict decoding, encoding with nulls, text forms, and what the
// discount lists show.
class TestCheckoutRecords : public QObject {
    Q_OBJECT

    static rec::Json customerJson() {
        // The smallest customer used here, with the optional keys left out. Tests rely on those
        // gaps to see the defaults. A new object is built on each call, so erasing a key in one
        // test cannot affect another.
        return {{"id", 55}, {"name", "Lê Thu"}, {"phoneNumber", "0901"}};
    }

private slots:
    // Missing optional keys decode to empty optionals, and the helpers then supply neutral
    // numbers: no points count as 0, no exchange rate as 1.
    void customerKeysAreCamelCase() {
        const auto customer = rec::fromJson<CustomerModel>(customerJson());
        QVERIFY(!customer.dob && !customer.point && !customer.level && !customer.exchange);
        QCOMPARE(customer.pointOrZero(), 0);
        QCOMPARE(customer.exchangeOrOne(), 1);
        // Without phoneNumber decoding must fail, and adding the same number as phone_number must
        // not cure it. The second check shows that the snake_case spelling is not accepted as an
        // alias.
        rec::Json snake = customerJson();
        snake.erase("phoneNumber");
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<CustomerModel>(snake));
        snake["phone_number"] = "0901";
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<CustomerModel>(snake));
    }

    // Each row breaks one rule and keeps the rest of the answer well formed, so that a refusal can
    // be put down to that rule. The kind column picks the repository type in the test, because a
    // template argument cannot come from a table.
    void answersNeedTheirRequiredKeys_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("coupon: no status") << "coupon" << QByteArray(R"({"data":{"data":[]}})");
        QTest::newRow("coupon: policy without name")
            << "coupon"
            << QByteArray(R"({"data":{"status":200,"data":[{"id":"1","discount":[]}]}})");
        // Numbers in quotes are not converted: type "1" is refused, not read as 1.
        QTest::newRow("coupon: entry type as text")
            << "coupon"
            << QByteArray(R"({"data":{"status":200,"data":[{"id":"1","name":"A",)"
                          R"("discount":[{"type":"1","amount":5}]}]}})");
        // 5.5 must be refused and not cut down to 5.
        QTest::newRow("coupon: amount not whole")
            << "coupon"
            << QByteArray(R"({"data":{"status":200,"data":[{"id":"1","name":"A",)"
                          R"("discount":[{"type":1,"amount":5.5}]}]}})");
        QTest::newRow("customer: data not a list")
            << "customer" << QByteArray(R"({"data":{"status":200,"customer":[],"data":{}}})");
        QTest::newRow("customer: no data envelope")
            << "customer" << QByteArray(R"({"status":200})");
        // answersThatFit compares total as a floating-point number, so a fraction is no problem
        // for its type, but a quoted number still is.
        QTest::newRow("apply: total as text")
            << "apply"
            << QByteArray(R"({"data":{"status":200,"data":[{"name":"x","total":"5"}]}})");
        QTest::newRow("apply: no data list") << "apply" << QByteArray(R"({"data":{"status":200}})");
    }
    // The parse stands outside the checks, so every row must be valid JSON and the error has to
    // come from fromJson. A kind other than coupon or customer falls through to the last branch; a
    // new kind needs a branch of its own.
    void answersNeedTheirRequiredKeys() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        const rec::Json answer = rec::parse(json);
        if (kind == QStringLiteral("coupon"))
            QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<CouponRepository>(answer));
        else if (kind == QStringLiteral("customer"))
            QVERIFY_THROWS_EXCEPTION(rec::DecodeError, rec::fromJson<CustomerRepository>(answer));
        else
            QVERIFY_THROWS_EXCEPTION(rec::DecodeError,
                                     rec::fromJson<ApplyPolicyRepository>(answer));
    }

    void answersThatFit() {
        const auto found = rec::fromJson<CustomerRepository>(
            rec::parse(QByteArray(R"({"data":{"status":200,"customer":[]}})")));
        // customer is held as raw JSON, so an empty array stays an array, while the absent data
        // list becomes an empty optional.
        QVERIFY(found.data.customer.is_array());
        QVERIFY(!found.data.data);
        const auto granted = rec::fromJson<ApplyPolicyRepository>(rec::parse(
            QByteArray(R"({"data":{"status":200,"data":[{"name":"x","total":15000}]}})")));
        // The JSON integer 15000 is read into a double, which is why the text form below ends in
        // .0.
        QCOMPARE(granted.data.data[0].total, 15000.0);
        // An absent raw JSON field reads as null and is no error.
        QVERIFY(granted.data.dataCreateVouchers.is_null());
        QCOMPARE(granted.data.data[0].toString(),
                 QStringLiteral("PolicyResultModel(name: x, total: 15000.0)"));
        // A type that is null counts as no type, and a policy may have an empty discount list.
        const auto coupon = rec::fromJson<CouponRepository>(rec::parse(QByteArray(
            R"({"data":{"status":200,"data":[{"id":"1","name":"A","type":null,"discount":[]}]}})")));
        QVERIFY(!coupon.data.data[0].type);
    }

    // type decides how amount reads on the right: with 1 it is a percentage, so 10 gives -10%;
    // with 2 it is money, so 20000 gives -20.000 and the currency sign.
    void discountDisplayRule_data() {
        QTest::addColumn<QString>("name"); // "": none
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("percentage") << "Phở bò" << 1 << 10 << "Phở bò"
                                    << "-10%";
        // The gap before the currency sign is a no-break space, U+00A0. An ordinary space looks
        // the same in the test output but does not compare equal.
        QTest::newRow("amount") << "Phở bò" << 2 << 20000 << "Phở bò"
                                << QString::fromUtf8("-20.000\u00a0₫");
        // Without a dish name the left text falls back to the words for the whole bill.
        QTest::newRow("whole bill") << "" << 1 << 5 << "Tổng bill"
                                    << "-5%";
    }
    void discountDisplayRule() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, amount);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // A QString column has no way to say "missing", so the empty name is turned into nullopt
        // here.
        const DiscountPolicy entry{
            std::nullopt, name.isEmpty() ? std::nullopt : std::optional(name), type, amount};
        QCOMPARE(entry.leftText(), left);
        QCOMPARE(entry.rightText(), right);
    }

    // The bill holds a single line with product id 10. Coupon entries carry their ids as text, so
    // "10" has to match the number 10: of the entries "10" and "11" just the first is shown.
    void perProductCouponShowsOnlyDishesOnTheBill() {
        ProductCheckoutModel line;
        line.id = 10;
        const std::vector<ProductCheckoutModel> bill{line};
        const CustomerPolicyModel forDishes{
            "c1", "MON", 3, {{"10", "Phở", 1, 10}, {"11", "Bún", 1, 10}}};
        QCOMPARE(checkout_texts::shownEntries(forDishes, bill).size(), size_t(1));
        QCOMPARE(checkout_texts::shownEntries(forDishes, bill)[0].id, std::optional<QString>("10"));
        // A coupon for dishes that are not on the bill still counts as per product, yet shows
        // nothing.
        const CustomerPolicyModel elsewhere{"c2", "KHAC", 3, {{"12", "Gà", 1, 10}}};
        QVERIFY(checkout_texts::isPerProduct(elsewhere));
        QVERIFY(checkout_texts::shownEntries(elsewhere, bill).empty());
        // Entries without names are for the whole bill: all shown, whatever their ids.
        const CustomerPolicyModel wholeBill{
            "c3", "BILL", 3, {{"99", std::nullopt, 1, 10}, {std::nullopt, std::nullopt, 2, 5}}};
        QVERIFY(!checkout_texts::isPerProduct(wholeBill));
        QCOMPARE(checkout_texts::shownEntries(wholeBill, bill).size(), size_t(2));
    }

    // Begins with a customer lacking birthday and level to get the placeholder texts, then fills
    // the fields in place and asks the same functions again.
    void customerTexts() {
        auto customer = rec::fromJson<CustomerModel>(customerJson());
        QCOMPARE(checkout_texts::birthdayText(customer), QStringLiteral("Chưa có ngày sinh"));
        QCOMPARE(checkout_texts::levelText(customer), QStringLiteral("Hạng: Chưa có"));
        // The date part is turned round, 2001-02-03 becoming 03-02-2001. Day and month differ, so
        // mixing them up would show.
        customer.dob = QStringLiteral("2001-02-03T00:00:00.000Z");
        customer.level = QStringLiteral("Vàng");
        customer.point = 120;
        customer.exchange = 1000;
        QCOMPARE(checkout_texts::birthdayText(customer), QStringLiteral("03-02-2001"));
        QCOMPARE(checkout_texts::levelText(customer), QStringLiteral("Hạng: Vàng"));
        // The worth is points times exchange: 120 x 1000 = 120000, grouped with a dot.
        QCOMPARE(checkout_texts::pointsValueText(customer),
                 QString::fromUtf8("Ứng với số tiền 120.000\u00a0₫"));
        // With 0 points in use the second argument makes no difference, and the label keeps its
        // trailing space.
        QCOMPARE(checkout_texts::pointUseLabel(0, true), QStringLiteral("Sử dụng "));
        QCOMPARE(checkout_texts::pointUseLabel(0, false), QStringLiteral("Sử dụng "));
        // The points' worth is not what they took off: the server spends only what the bill
        // needs, and its grant is listed with the others.
        QCOMPARE(checkout_texts::pointUseLabel(10, true), QStringLiteral("Sử dụng (đã áp dụng)"));
        QCOMPARE(checkout_texts::pointUseLabel(10, false),
                 QStringLiteral("Sử dụng (chưa áp dụng)"));
    }

    // Some fields are set and others left empty, to show that an unset field is written as null
    // and not dropped, whereas an empty list stays [].
    void storedChoicesEncodeEveryKey() {
        InfoPolicyCheckoutModel saved;
        saved.orderId = 812;
        saved.customer = rec::fromJson<CustomerModel>(customerJson());
        saved.coupons = std::vector<CustomerPolicyModel>{};
        saved.createVouchers = rec::Json::array();
        saved.totalDiscount = 200.0;
        saved.pointUse = 10;
        // The dumped text is compared, so key order and number form count too: the discount must
        // read 200.0, not 200. Encoding the keys in another order breaks this test.
        QCOMPARE(QString::fromStdString(rec::encode(saved).dump()),
                 QStringLiteral(R"({"order_id":812,"customer":{"id":55,"name":"Lê Thu",)"
                                R"("phoneNumber":"0901","dob":null,"point":null,"level":null,)"
                                R"("exchange":null},"customer_policies":null,)"
                                R"("customer_policy_selects":null,"coupons":[],"vouchers":null,)"
                                R"("create_vouchers":[],"total_discount":200.0,"point_use":10})"));
        // The way back has to restore an equal record, so null must return as an unset field and
        // not as an empty list.
        const auto back = rec::fromJson<InfoPolicyCheckoutModel>(rec::encode(saved));
        QCOMPARE(back, saved);
        QVERIFY(!back.vouchers);
    }

    void stateEqualityAndTextForms() {
        CheckoutState a;
        a.coupons = {{"1", "A", std::nullopt, {}}, {"2", "B", std::nullopt, {}}};
        CheckoutState b = a;
        QCOMPARE(a, b);
        // The same two coupons in reverse order make the states unequal: position counts, not just
        // content.
        std::swap(b.coupons[0], b.coupons[1]);
        QVERIFY(!(a == b));
        QCOMPARE(rec::text(CheckoutEvent::applyPolicy),
                 QStringLiteral("CheckoutEvent.applyPolicy"));
        QCOMPARE(rec::text(CheckoutPageState::loadingError),
                 QStringLiteral("CheckoutPageState.loadingError"));
        // Only the start is compared, so fields printed after event can change without touching
        // this test.
        QVERIFY(CheckoutState().toString().startsWith(
            QStringLiteral("CheckoutState(products: [], event: CheckoutEvent.normal, ")));
    }
};

// The class has Q_OBJECT but is declared in a .cpp, so its generated meta-object code must be
// pulled in by the .moc include that follows.
ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutRecords)

} // namespace test_checkout_records

#include "test_checkout_records.moc"
