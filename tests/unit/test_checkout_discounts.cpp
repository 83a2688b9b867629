/*
 * Drives the checkout screen's discount logic from end to end against faked server replies,
 * dialogs and network checks. Before a test, a fresh view model opens the fixture's order, then
 * the test scripts replies by path, makes choices through the notifier or the checkout flows, and
 * applies them. Results are read in four places: the request bodies sent, the notifier's state,
 * the record in local storage, and the dialogs shown. Choices such as coupons, policies and points
 * only reduce the bill once the server has granted vouchers for them, so the order is choose,
 * apply, then check totals or pay.
 */
#include "checkout_fixture.h"
#include "configs/app_config.h"
#include "core/network/app_exception.h"
#include "test_registry.h"
#include "ui/pages/checkout/checkout_flows.h"

namespace test_checkout_discounts {

namespace {

// The apply flow shows this text when no policy, coupon or points are chosen; the comparison is
// exact, so a change of wording there has to be made here too.
const QString nothingSelected =
    QStringLiteral("Chưa có chính sách/mã giảm giá/điểm tích luỹ nào được chọn");

} // namespace

// Customers, policies, coupons and points on the bill: what is sent, the arithmetic of what
// the server grants, what is stored, and what the waiter is told.
class TestCheckoutDiscounts : public QObject, CheckoutFixture {
    Q_OBJECT

    std::unique_ptr<CheckoutViewModel> screen;

    // Looked up through the current screen at each call, because a test may replace the screen
    // halfway; a reference or pointer kept from before would belong to the old view model.
    CheckoutNotifier& notifier() { return screen->notifier(); }
    const CheckoutState& state() { return notifier().state(); }
    QPointer<CheckoutNotifier> held() { return &notifier(); }

    // Looks up the fixed phone 0901234567, so two calls in one test find the same customer again
    // with other points or policies, not a second person. The reply stays the default for the
    // lookup path until another answer replaces it.
    void attachCustomer(std::optional<int> point, std::optional<int> exchange,
                        const std::vector<rec::Json>& policies = {}) {
        answer(promotionPath, 200, found(customer("0901234567", point, exchange), policies));
        QCOMPARE(await(notifier().findCustomer(QStringLiteral("0901234567"), order)), std::nullopt);
    }
    // Adds one coupon the way a waiter would, by its code, which is the coupon's "name" and not
    // its id. The reply is queued for one request only, so the default a test has set for the
    // coupon path still serves the requests that follow. Newly added coupons go to the front of
    // the list, so coupons[0] is the one held last.
    void holdCoupon(const rec::Json& coupon) {
        answerOnce(couponPath,
                   FakeTransport::reply(200, QByteArray::fromStdString(coupons({coupon}).dump())));
        QCOMPARE(await(notifier().addCoupon(jsonText(coupon["name"]), order)), std::nullopt);
    }
    // Reads the record anew at each call, so checks see what has really been written rather than
    // the notifier's memory. Tests that dereference the result rely on an earlier step having
    // stored something for this order.
    std::optional<InfoPolicyCheckoutModel> stored() {
        return localStorageProvider().getPolicyCheckoutOf(order.id);
    }
    // The last message, checked to have come after the processing dialog closed.
    QString lastMessage() {
        if (dialogs->messages.isEmpty())
            return {};
        // A marker is returned in place of the message, so any comparison with an expected text
        // fails and the output names the reason: the message was shown while the processing dialog
        // was still up.
        if (dialogs->messages.last().overProcessing)
            return QStringLiteral("<over the processing dialog>");
        return dialogs->messages.last().message;
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    // Qt Test runs this before each test function and again before each data row, so rows share no
    // screen, state or stored choices.
    void init() {
        install();
        screen = std::make_unique<CheckoutViewModel>();
        await(notifier().init(order));
        // Removed only after the opening, so that whatever record the opening leaves behind is
        // gone before the test's own steps begin.
        localStorageProvider().remove(LocalStorage::policyForCheckout);
        // Unless a test sets its own reply, an application succeeds and grants nothing; tests
        // about the request body can then apply without scripting vouchers.
        answer(policyPath, 200, granted({}));
    }
    void cleanup() {
        // The screen goes first, while the fixture's fakes it was working with are still
        // installed.
        screen.reset();
        uninstall();
    }

    // The totals come from the vouchers the server returns, not from the coupon chosen. The bill
    // is 150 + 50 = 200 and the vouchers give 20 + 5.5 = 25.5, which leaves 174.5; a step that
    // rounded to whole amounts would break both numbers.
    void grantedTotalsAreSummedWithoutRounding() {
        answer(billPath, 200, bill({line(10, 1, 150), line(11, 1, 50)}));
        await(notifier().init(order));
        holdCoupon(policy("c1", "BILL", {entry(std::nullopt, std::nullopt, 1, 10)}));
        answer(policyPath, 200,
               granted({voucher("A", 20), voucher("B", 5.5)}, rec::Json{{"v", 1}}));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        QCOMPARE(state().totalDiscount, 25.5);
        QCOMPARE(state().totalPayment, 174.5);
        QCOMPARE(state().vouchers.size(), size_t(2));
        QCOMPARE(state().createVouchers, rec::Json({{"v", 1}}));
        QCOMPARE(stored()->totalDiscount, std::optional(25.5));
        // The sum of the discount is stored but the granted vouchers are not, so a stored record
        // cannot be used to list what was granted.
        QVERIFY(!stored()->vouchers);

        // More than the bill is worth: the amount to pay goes below zero, as the server said.
        answer(policyPath, 200, granted({voucher("A", 250)}, rec::Json()));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        // 200 - 250 = -50: the amount is not clamped at zero.
        QCOMPARE(state().totalPayment, -50.0);
        QCOMPARE(state().createVouchers, rec::Json({{"v", 1}})); // null keeps the earlier one
    }

    // Fixes the shape of the application request. The lists and the points entry travel as JSON
    // texts inside the JSON body, so each has to be parsed a second time before its content can be
    // checked.
    void applyBodyCarriesTheSelectionAsTexts() {
        attachCustomer(120, 1000,
                       {policy("p1", "Thành viên", {entry(std::nullopt, std::nullopt, 1, 5)})});
        // Toggled with the entry taken from the state, since the policies on offer are those that
        // came with the customer just found.
        notifier().onToggleCustomerPolicy(state().customerPolicies[0]);
        notifier().changePointUse(10);
        holdCoupon(policy("c1", "MON10", {entry("10", "Món", 2, 10000)}));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);

        const rec::Json body = lastBody(policyPath);
        QStringList keys;
        for (const auto& [key, value] : body.items())
            keys << QString::fromStdString(key);
        // The expected order is not alphabetical, so this also checks that the keys keep the order
        // in which the body was written.
        QCOMPARE(keys, (QStringList{"list_coupon", "list_customer_policy", "list_food", "point_use",
                                    "order_id", "phone", "restaurant_id", "total_order"}));
        QVERIFY(body["list_coupon"].is_string());
        QCOMPARE(rec::parse(jsonText(body["list_coupon"]))[0]["name"], "MON10");
        QCOMPARE(rec::parse(jsonText(body["list_customer_policy"]))[0]["id"], "p1");
        QCOMPARE(rec::parse(jsonText(body["list_food"])).size(), size_t(2));
        // The amount is points times exchange, 10 x 1000 = 10000. The text is compared whole, so
        // the order of its keys and the explicit nulls for id and name are part of what is
        // checked.
        QCOMPARE(jsonText(body["point_use"]),
                 QStringLiteral(R"({"id":"pointuse","name":"POINTUSE","type":16,"discount":)"
                                R"([{"id":null,"name":null,"type":2,"amount":10000}]})"));
        QCOMPARE(body["order_id"], 41);
        QCOMPARE(jsonText(body["phone"]), QStringLiteral("0901234567"));
        // The type is checked apart from the value, because a whole number such as 165 could
        // otherwise be sent as an integer and still compare equal after conversion.
        QVERIFY(body["total_order"].is_number_float());
        QCOMPARE(body["total_order"].get<double>(), 165.0);

        // The marked policy tapped again: none chosen, sent as an empty list.
        screen->togglePolicy(0);
        QVERIFY(state().customerPolicySelects.empty());
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        // With nothing chosen the field is still present and holds the text "[]", neither null nor
        // left out.
        QCOMPARE(jsonText(lastBody(policyPath)["list_customer_policy"]), QStringLiteral("[]"));
    }

    // Expected money is points times exchange, and a customer without an exchange counts one for
    // one, so 10 points give 10. The last row gives 3000000 x 1000 = 3000000000, above the 32-bit
    // signed limit of 2147483647, so the product has to be computed in a wider type.
    void pointsMoney_data() {
        QTest::addColumn<int>("pointUse");
        QTest::addColumn<int>("exchange");   // 0: the customer has none
        QTest::addColumn<QString>("amount"); // "": no points entry
        QTest::newRow("with exchange") << 10 << 1000 << "10000";
        QTest::newRow("without exchange") << 10 << 0 << "10";
        QTest::newRow("no points") << 0 << 1000 << "";
        QTest::newRow("beyond 32 bits") << 3000000 << 1000 << "3000000000";
    }
    void pointsMoney() {
        QFETCH(int, pointUse);
        QFETCH(int, exchange);
        QFETCH(QString, amount);
        // The balance of 5000000 exceeds every pointUse in the rows, so the number chosen is not
        // limited by what the customer owns. An exchange of 0 in a row becomes an absent value
        // here.
        attachCustomer(5000000, exchange ? std::optional(exchange) : std::nullopt);
        notifier().changePointUse(pointUse);
        QCOMPARE(state().pointUse, pointUse);
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        const QString pointEntry = jsonText(lastBody(policyPath)["point_use"]);
        // With 0 points the field yields an empty text, so there is nothing to parse; the other
        // rows compare the dumped number, which also shows that it went out as a plain integer
        // without fraction or exponent.
        if (amount.isEmpty())
            QCOMPARE(pointEntry, QString());
        else
            QCOMPARE(QString::fromStdString(rec::parse(pointEntry)["discount"][0]["amount"].dump()),
                     amount);
    }

    // One code may bring several coupons. The batch is placed before those already held and keeps
    // the server's order within itself, so c1 and c2 arriving after c0 give c1, c2, c0.
    void couponCodes() {
        holdCoupon(policy("c0", "OLD", {entry(std::nullopt, std::nullopt, 2, 5000)}));
        answer(couponPath, 200,
               coupons({policy("c1", "NEW", {entry(std::nullopt, std::nullopt, 1, 5)}),
                        policy("c2", "NEW-2", {entry(std::nullopt, std::nullopt, 1, 3)})}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("NEW"), order)), std::nullopt);
        // This local list hides the held() helper for the rest of the function, so the notifier is
        // called directly here.
        QStringList held;
        for (const auto& coupon : state().coupons)
            held << coupon.id;
        QCOMPARE(held, (QStringList{"c1", "c2", "c0"}));
        const rec::Json body = lastBody(couponPath);
        QCOMPARE(jsonText(body["code"]), QStringLiteral("NEW"));
        QCOMPARE(stored()->coupons->size(), size_t(3));

        // A code held already: refused without asking the server; the comparison is exact.
        const int asked = requestsTo(couponPath).size();
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("OLD"), order)),
                 std::optional(QStringLiteral("Mã giảm giá đã tồn tại")));
        QCOMPARE(requestsTo(couponPath).size(), asked);
        answer(couponPath, 200, coupons({}));
        QCOMPARE(await(notifier().addCoupon(QStringLiteral("old"), order)),
                 std::optional(QStringLiteral("Mã giảm giá không có hiệu lực")));
        QCOMPARE(requestsTo(couponPath).size(), asked + 1);
        // A refusal must bring the event back to normal too, since the event decides the
        // processing text that is shown.
        QCOMPARE(state().event, CheckoutEvent::normal);
    }

    // Every failure reaches the waiter after the processing dialog has closed, with its text.
    void failuresAreToldAfterTheProcessingDialog_data() {
        // The flow column picks the branch of the test; for birthdays it also carries the typed
        // date after a colon. Path, status and body become the default reply of the server for
        // that row.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A successful answer with an empty list. It means "none found" for a coupon, and for the
        // creation rows it makes sure that a refusal cannot come from the server.
        const QByteArray ok = R"({"data":{"status":200,"data":[]}})";
        QTest::newRow("coupon: none found")
            << "coupon" << couponPath << 200 << ok << "Mã giảm giá không có hiệu lực";
        QTest::newRow("coupon: server error") << "coupon" << couponPath << 500 << QByteArray()
                                              << AppException::fromStatusCode(500).toString();
        QTest::newRow("coupon: data not a list")
            << "coupon" << couponPath << 200 << QByteArray(R"({"data":{"status":200,"data":{}}})")
            << "CouponRepository.data.data: expected List";
        // The error names the exact place in the reply, here the first coupon's first discount
        // entry, so the text depends on the reader keeping track of the path down to the field.
        QTest::newRow("coupon: entry without amount")
            << "coupon" << couponPath << 200
            << QByteArray(R"({"data":{"status":200,"data":[{"id":"c","name":"n","discount":)"
                          R"([{"type":1}]}]}})")
            << "CouponRepository.data.data[0].discount[0].amount: missing";
        // A coupon not found or in conflict is dropped (goneCouponIsDropped); any other
        // refusal keeps it, with the server's words.
        QTest::newRow("release refused")
            << "remove" << blockCouponPath << 403
            << QByteArray(R"({"status":403,"message":"Không có quyền"})")
            << AppException::fromStatusCode(403).toString() + "\nKhông có quyền";
        // A total given as text is not converted to a number: the whole application fails, and
        // since the server sent no words of its own, only the general message is shown.
        QTest::newRow("apply: total not a number")
            << "apply" << policyPath << 200
            << QByteArray(R"({"data":{"status":200,"data":[{"name":"x","total":"5"}]}})")
            << "Áp dụng thất bại, vui lòng thử lại";
        QTest::newRow("apply: server error")
            << "apply" << policyPath << 502 << QByteArray() << "Áp dụng thất bại, vui lòng thử lại";
        // Unlike the rows below, this one has valid input, so the request is sent and the cause on
        // the second line comes from the server's status.
        QTest::newRow("creation refused")
            << "create" << customerPath << 409 << QByteArray()
            << "Không thể tạo khách hàng\nSự cố: " + AppException::fromStatusCode(409).toString();
        QTest::newRow("creation: empty name")
            << "create-empty" << customerPath << 200 << ok << "Thiếu thông tin";
        QTest::newRow("creation: bad birthday")
            << "create-date:32/13/2001" << customerPath << 200 << ok << "Dữ liệu chưa chính xác";
        // Day and month are each within range, so only a check against the calendar turns this
        // date down.
        QTest::newRow("creation: 31 February")
            << "create-date:31/02/2000" << customerPath << 200 << ok << "Dữ liệu chưa chính xác";
        QTest::newRow("creation: day and month zero")
            << "create-date:00/00/2001" << customerPath << 200 << ok << "Dữ liệu chưa chính xác";
    }
    void failuresAreToldAfterTheProcessingDialog() {
        QFETCH(QString, flow);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // These two flows need a coupon to act on. It is held before the failing reply is
        // installed, and through a reply of its own, so the set-up does not meet the failure under
        // test.
        if (flow == QStringLiteral("remove") || flow == QStringLiteral("apply"))
            holdCoupon(policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)}));
        // A copy, not a reference: state() refers to the live state, which would change along with
        // the flow and make the comparisons at the end meaningless.
        const CheckoutState before = state();
        // Set directly as bytes, because some rows need an empty body, which the JSON helper could
        // not express.
        defaults[path] = FakeTransport::reply(status, body);

        if (flow == QStringLiteral("coupon")) {
            // The refused code comes back in its field with the reason; "Huỷ" ends it.
            dialogs->inputAnswers = {QStringLiteral("  GIAM5 ")};
            await(checkout_flows::addCoupon(held(), order));
            QCOMPARE(jsonText(lastBody(couponPath)["code"]), QStringLiteral("GIAM5"));
            // The first dialog takes the prepared answer and the second shows the refusal. The
            // spaces around the typed code are gone both in the request and in the field that
            // comes back.
            QCOMPARE(dialogs->confirmInputs.size(), 2);
            QCOMPARE(dialogs->confirmInputs[1].text, QStringLiteral("GIAM5"));
            QCOMPARE(dialogs->confirmInputs[1].error, message);
            QVERIFY(dialogs->messages.isEmpty());
        } else if (flow == QStringLiteral("remove")) {
            dialogs->actionAnswers = {true};
            await(checkout_flows::removeCoupon(held(), order, state().coupons[0]));
            QCOMPARE(pinger->pings, 0); // releasing needs no network check
        } else if (flow == QStringLiteral("apply")) {
            dialogs->actionAnswers = {true};
            await(checkout_flows::applyDiscounts(held(), order));
        } else {
            const QString family = flow == QStringLiteral("create-empty") ? QString() : "Lê";
            const QString birthday = flow.startsWith(QStringLiteral("create-date"))
                                         ? flow.section(QLatin1Char(':'), 1)
                                         : QStringLiteral("03/02/2001");
            QVERIFY(!await(checkout_flows::confirmCreateCustomer(held(), order, "0901", family,
                                                                 "Thu", birthday)));
        }
        // A refused coupon is told in its input dialog, checked above, and so leaves no message
        // behind.
        if (flow != QStringLiteral("coupon"))
            QCOMPARE(lastMessage(), message);
        // The trailing dash matters: it selects the rows with bad input, which must be stopped
        // before any request, and leaves out the plain "create" row, whose request does go out.
        if (flow.startsWith(QStringLiteral("create-")))
            QVERIFY(requestsTo(customerPath).isEmpty());
        // Common to all flows: a failure leaves no processing dialog open, no event pending, and
        // the coupons and the amount to pay as they were.
        QVERIFY(!dialogs->processingShown);
        QCOMPARE(state().event, CheckoutEvent::normal);
        QCOMPARE(state().coupons, before.coupons);
        QCOMPARE(state().totalPayment, before.totalPayment);
    }

    // Checks that the text of the processing dialog is chosen by the event under way. Each flow
    // runs with one typed answer, so each adds one text to the list, in the order the flows are
    // called.
    void processingTextsFollowTheEvent() {
        dialogs->processingMessages.clear(); // the opening's application
        dialogs->inputAnswers = {QStringLiteral("GIAM5")};
        answer(couponPath, 200, coupons({}));
        await(checkout_flows::addCoupon(held(), order));
        answer(promotionPath, 200, found(rec::Json::array(), {}));
        dialogs->inputAnswers = {QStringLiteral("0901")};
        await(checkout_flows::searchCustomer(held(), order, {}));
        QCOMPARE(dialogs->processingMessages, (QStringList{"Đang kiểm tra", "Đang lấy thông tin"}));
        // Asked directly, since these two events are not raised by the flows run above.
        QCOMPARE(CheckoutViewModel::processingText(CheckoutEvent::paymentProcess),
                 QStringLiteral("Đang xử lý thanh toán"));
        QCOMPARE(CheckoutViewModel::processingText(CheckoutEvent::removeCoupon),
                 QStringLiteral("Đang huỷ giảm giá"));
    }

    // An empty array in place of the customer means that none was found. The flow then offers the
    // creation, and on acceptance hands the typed phone to the callback, so the form can start
    // with it.
    void customerNotFoundOffersTheCreation() {
        answer(promotionPath, 200, found(rec::Json::array(), {}));
        dialogs->inputAnswers = {QStringLiteral("0909")};
        dialogs->actionAnswers = {true};
        QString offered;
        await(checkout_flows::searchCustomer(held(), order,
                                             [&offered](QString phone) { offered = phone; }));
        QCOMPARE(dialogs->confirmActions.size(), 1);
        const auto& offer = dialogs->confirmActions[0];
        QCOMPARE(offer.body, QStringLiteral("Không tìm thấy thông tin khách hàng"));
        QCOMPARE(offer.title, QStringLiteral("Thông báo"));
        QCOMPARE(offer.actionTitle, QStringLiteral("Tạo khách hàng mới"));
        QVERIFY(!offer.overProcessing);
        QCOMPARE(offered, QStringLiteral("0909"));
        QCOMPARE(dialogs->confirmInputs[0].hint, QStringLiteral("Nhập Số điện thoại"));

        // A "customer" that is neither object nor array: the same offer, with the error.
        answer(promotionPath, 200, found("nobody", {}));
        dialogs->inputAnswers = {QStringLiteral("0909")};
        await(checkout_flows::searchCustomer(held(), order, {}));
        // The second search opened the second dialog, hence index 1; the first search's dialog is
        // still in the list.
        QVERIFY(dialogs->confirmActions[1].body.contains(QStringLiteral("expected Map")));
        QVERIFY(!state().customer);
    }

    // Typed as day/month/year, sent as year-month-day. The year 2000 is a leap year because it is
    // divisible by 400, so 29/02/2000 has to pass the same calendar check that turns down 31
    // February.
    void createdCustomerIsSentWithTheBirthday_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("15/08/1990") << "15/08/1990"
                                    << "1990-08-15";
        QTest::newRow("29/02/2000") << "29/02/2000"
                                    << "2000-02-29";
    }
    // The creation counts as successful even though the server's inner data is null, so the flow
    // must not depend on getting the customer back.
    void createdCustomerIsSentWithTheBirthday() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        answer(customerPath, 200, {{"data", {{"status", 200}, {"data", nullptr}}}});
        QVERIFY(await(
            checkout_flows::confirmCreateCustomer(held(), order, " 0909 ", " Lê ", "Thu ", typed)));
        const rec::Json body = lastBody(customerPath);
        // Comparing the whole text covers several things at once: the spaces around phone and
        // names are removed, the keys keep their order, and the order's id goes along as a number.
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"phone":"0909","first_name":"Lê","last_name":"Thu",)"
                                R"("birthday":"%1","order_id":41})")
                     .arg(sent));
        QVERIFY(dialogs->messages.isEmpty());
    }

    // The choice is 10 points in each row. A balance of 4 lowers it to 4, one of 200 leaves it at
    // 10 rather than raising it, and a customer without points, marked here by -1, brings it to 0.
    void secondCustomerLowersPointsOnlyWhenShort_data() {
        QTest::addColumn<int>("secondPoints");
        QTest::addColumn<int>("pointUse");
        QTest::newRow("fewer points") << 4 << 4;
        QTest::newRow("more points") << 200 << 10;
        QTest::newRow("no points") << -1 << 0;
    }
    void secondCustomerLowersPointsOnlyWhenShort() {
        QFETCH(int, secondPoints);
        QFETCH(int, pointUse);
        attachCustomer(120, 1000);
        notifier().changePointUse(10);
        attachCustomer(secondPoints < 0 ? std::nullopt : std::optional(secondPoints), 1000);
        QCOMPARE(state().pointUse, pointUse);
        // The lowered number is written to storage as well, so a screen opened later does not
        // bring back more points than the customer has.
        QCOMPARE(stored()->pointUse, std::optional(pointUse));
    }

    // Two ways to reach an empty selection, which must both end in the same state: resetting the
    // only customer, or removing the only coupon.
    void removingTheLastSelectionDropsTheDiscount_data() {
        QTest::addColumn<bool>("viaCustomer");
        QTest::newRow("customer reset") << true;
        QTest::newRow("last coupon removed") << false;
    }
    void removingTheLastSelectionDropsTheDiscount() {
        QFETCH(bool, viaCustomer);
        if (viaCustomer)
            attachCustomer(120, 1000);
        else
            holdCoupon(policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)}));
        answer(policyPath, 200, granted({voucher("Giảm", 16.5)}));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        // 165 - 16.5 = 148.5. Checked first, so that the return to 165 below shows a discount
        // being taken away and not one that was never there.
        QCOMPARE(state().totalPayment, 148.5);

        answer(blockCouponPath, 200, "ok");
        if (viaCustomer) {
            dialogs->actionAnswers = {true};
            await(checkout_flows::resetCustomer(held(), order));
        } else {
            dialogs->actionAnswers = {true};
            await(checkout_flows::removeCoupon(held(), order, state().coupons[0]));
        }
        QVERIFY(!state().customer);
        QVERIFY(state().coupons.empty());
        QVERIFY(state().vouchers.empty());
        // An empty array and not null: this clears the earlier value, whereas a null from the
        // server would have kept it.
        QCOMPARE(state().createVouchers, rec::Json::array());
        QCOMPARE(state().totalDiscount, 0.0);
        QCOMPARE(state().totalPayment, 165.0);
        const auto kept = stored();
        QCOMPARE(kept->totalDiscount, std::optional(0.0));
        QCOMPARE(kept->createVouchers, rec::Json::array());
        QCOMPARE(requestsTo(policyPath).size(), 1); // nothing left to apply
    }

    // A customer created under a phone corrected in the form is looked up under that phone.
    void createdCustomerIsFoundUnderItsOwnPhone() {
        answer(customerPath, 200, {{"data", {{"status", 200}, {"data", nullptr}}}});
        answer(promotionPath, 200, found(customer("0909000111", 10, 1000), {}));
        QVERIFY(await(checkout_flows::confirmCreateCustomer(held(), order, " 0909000111 ", "Lê",
                                                            "Thu", "03/02/2001")));
        // The phone is passed with its spaces, as typed in the form, and the lookup has to trim it
        // just as the creation did.
        await(checkout_flows::findCreatedCustomer(held(), order, QStringLiteral(" 0909000111 ")));
        QCOMPARE(jsonText(lastBody(promotionPath)["phone_number"]), QStringLiteral("0909000111"));
        QCOMPARE(state().customer->phoneNumber, QStringLiteral("0909000111"));
    }

    // The policy chosen for one customer is not sent for another; the same customer found
    // again keeps a policy still offered.
    void foundCustomerStartsWithoutAnotherCustomersPolicy_data() {
        QTest::addColumn<QString>("secondPhone");
        QTest::addColumn<QString>("sentPolicies");
        QTest::newRow("another customer") << "0911222333"
                                          << "[]";
        QTest::newRow("the same customer") << "0901234567"
                                           << "p1";
    }
    void foundCustomerStartsWithoutAnotherCustomersPolicy() {
        QFETCH(QString, secondPhone);
        QFETCH(QString, sentPolicies);
        // The same policy is offered to both customers, so in the first row it is the change of
        // phone, and not a missing offer, that clears the choice.
        const rec::Json offered =
            policy("p1", "Thành viên", {entry(std::nullopt, std::nullopt, 1, 5)});
        attachCustomer(120, 1000, {offered});
        notifier().onToggleCustomerPolicy(state().customerPolicies[0]);
        answer(promotionPath, 200, found(customer(secondPhone, 50, 1000), {offered}));
        QCOMPARE(await(notifier().findCustomer(secondPhone, order)), std::nullopt);
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        const rec::Json sent = rec::parse(jsonText(lastBody(policyPath)["list_customer_policy"]));
        if (sentPolicies == QStringLiteral("[]"))
            QVERIFY(sent.empty());
        else
            QCOMPARE(jsonText(sent[0]["id"]), sentPolicies);
        // Storage has to agree with the request: no policy for another customer, one for the same
        // customer.
        QCOMPARE(stored()->customerPolicySelects->size(), sent.size());
    }

    // Whenever an application fails, what the bill shows is what the payment would send: no
    // discount, the whole bill to pay; the waiter is told to apply again, and "Thanh toán"
    // offers the application before anything is paid.
    // A coupon the server no longer holds for the order (deleted, used or held elsewhere) would
    // refuse every application and so the payment: a release refused as not found or in
    // conflict drops it, and so does an application refused so, for each held code the
    // server no longer gives the order when asked again. The server's words are shown; the
    // bill is then applied and paid without it.
    void goneCouponIsDropped_data() {
        // The coupons are held as c1 (GIAM), then c2 (BOT), so the list reads c2, c1. The release
        // rows act on the first entry and drop c2, while the application rows drop c1 because the
        // server no longer returns it.
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("kept"); // the held coupons afterwards
        QTest::newRow("release: used elsewhere")
            << "remove" << 409 << "Mã giảm giá đã được sử dụng" << QStringList{"c1"};
        QTest::newRow("release: deleted")
            << "remove" << 404 << "Không tìm thấy mã giảm giá" << QStringList{"c1"};
        QTest::newRow("application: used elsewhere")
            << "apply" << 409 << "Mã giảm giá GIAM đã được sử dụng" << QStringList{"c2"};
        QTest::newRow("application: deleted")
            << "apply" << 404 << "Không tìm thấy mã giảm giá c1" << QStringList{"c2"};
        // Not a sign that a coupon went: nothing is asked again, nothing dropped.
        QTest::newRow("application: bad request")
            << "apply" << 400 << "Sai dữ liệu" << QStringList{"c2", "c1"};
    }
    void goneCouponIsDropped() {
        QFETCH(QString, flow);
        QFETCH(int, status);
        QFETCH(QString, words);
        QFETCH(QStringList, kept);
        holdCoupon(policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)}));
        holdCoupon(policy("c2", "BOT", {entry(std::nullopt, std::nullopt, 2, 5000)}));
        const rec::Json refusal{{"status", status}, {"message", words.toStdString()}};
        const QString dropped = QStringLiteral("\nMáy chủ không còn giữ mã giảm giá %1 cho đơn bàn "
                                               "này: mã đã được bỏ khỏi hoá đơn.");
        // Both coupons have been added by now, so their own requests are in this count and only
        // lookups made by the application are measured later.
        const int lookups = requestsTo(couponPath).size();
        QString expected;
        if (flow == QStringLiteral("remove")) {
            answer(blockCouponPath, status, refusal);
            dialogs->actionAnswers = {true};
            await(checkout_flows::removeCoupon(held(), order, state().coupons[0]));
            expected = words + dropped.arg(QStringLiteral("BOT"));
        } else {
            // The refusal is queued for one request; the application repeated further down gets
            // the default reply and can succeed.
            answerOnce(policyPath,
                       FakeTransport::reply(status, QByteArray::fromStdString(refusal.dump())));
            // Asked again, the server gives the order BOT (held latest, asked first), not GIAM.
            answerOnce(couponPath,
                       FakeTransport::reply(200, QByteArray::fromStdString(
                                                     coupons({policy("c2", "BOT", {})}).dump())));
            answerOnce(couponPath,
                       FakeTransport::reply(200, QByteArray::fromStdString(coupons({}).dump())));
            dialogs->actionAnswers = {true};
            await(checkout_flows::applyDiscounts(held(), order));
            expected = QStringLiteral("Áp dụng thất bại, vui lòng thử lại\nSự cố: ") + words;
            // A 400 is shown with its cause but drops nothing. Its row makes no lookups, so the
            // two queued coupon replies stay unused; the other rows use both, one for each held
            // code.
            if (status != 400)
                expected += dropped.arg(QStringLiteral("GIAM"));
            QCOMPARE(requestsTo(couponPath).size(), lookups + (status != 400 ? 2 : 0));
        }
        QCOMPARE(lastMessage(), expected);
        QStringList heldIds;
        for (const auto& coupon : state().coupons)
            heldIds << coupon.id;
        QCOMPARE(heldIds, kept);
        QCOMPARE(stored()->coupons->size(), size_t(kept.size()));
        QVERIFY(!dialogs->processingShown);

        // Applied and paid without it.
        answer(policyPath, 200, granted({voucher("BOT", 5)}));
        dialogs->actionAnswers = {true};
        await(checkout_flows::applyDiscounts(held(), order));
        // The number of coupons sent must match what is held: one after a drop, two in the 400 row
        // where both stay.
        QCOMPARE(
            qsizetype(rec::parse(jsonText(lastBody(policyPath)["list_coupon"]).toUtf8()).size()),
            kept.size());
        kitchen.printerQueryDefault = FakeTransport::reply(
            200, QByteArray::fromStdString(printerAnswer(list({printerJson(9200, 1)})).dump()));
        defaults[QStringLiteral("/v1/in-bill-tmp")] = FakeTransport::reply(200, "1");
        // The choices have just been applied, so the payment goes on to the rating step; had they
        // still been waiting, startPayment would have offered the application first.
        QCOMPARE(await(checkout_flows::startPayment(held(), order)),
                 checkout_flows::PaymentStart::rate);
        QVERIFY(await(checkout_flows::pay(held(), order)));
    }

    // Each discount as the server granted it, not as the choices offer it: 120 points of 1.000
    // chosen on a bill the server discounts by 45 points, a coupon of 10.000 capped at its
    // line's 5.000. The points line claims no amount.
    void grantedDiscountsAreShownAsGranted() {
        // The request asks for 120 x 1000 = 120000 in points, yet the server grants 45000. The
        // screen must list the granted vouchers, 5000 + 45000 = 50000, and must not work out
        // amounts from the choices.
        attachCustomer(120, 1000);
        notifier().changePointUse(120);
        holdCoupon(policy("c1", "TRADA", {entry("11", "Trà đá", 2, 10000)}));
        answer(
            policyPath, 200,
            granted({voucher("Mã TRADA - Trà đá", 5000), voucher("Dùng 45 điểm tích luỹ", 45000)}));
        QCOMPARE(screen->pointUseLabel(), QStringLiteral("Sử dụng (chưa áp dụng)"));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        QCOMPARE(jsonText(lastBody(policyPath)["point_use"]).contains(QStringLiteral("120000")),
                 true);
        // Builds the expected row with the application's own currency format, so the test fixes
        // the minus sign and the order of the rows but not how amounts are written.
        const auto line = [](const char* left, double amount) {
            return QVariant(QVariantMap{{QStringLiteral("left"), QString::fromUtf8(left)},
                                        {QStringLiteral("right"),
                                         QStringLiteral("-") + AppConfig::currencyFormat(amount)}});
        };
        QCOMPARE(screen->grantedDiscounts(), (QVariantList{line("Mã TRADA - Trà đá", 5000),
                                                           line("Dùng 45 điểm tích luỹ", 45000)}));
        QCOMPARE(screen->pointUseLabel(), QStringLiteral("Sử dụng (đã áp dụng)"));
        QCOMPARE(screen->totalDiscount(), 50000.0);
        // A change of the choices drops what was granted: nothing is listed until applied.
        notifier().changePointUse(100);
        QVERIFY(screen->grantedDiscounts().isEmpty());
        QCOMPARE(screen->pointUseLabel(), QStringLiteral("Sử dụng (chưa áp dụng)"));
    }

    // The code goes as typed (the server tells codes apart by case); refused, it comes back in
    // its field with the server's words, and a corrected code is held.
    void refusedCodeStaysInItsField() {
        // Replies are used up in the order they are queued, one for each code typed: none found,
        // then a refusal with the server's words, then the coupon. Changing the order here changes
        // which error belongs to which dialog.
        answerOnce(couponPath,
                   FakeTransport::reply(200, QByteArray::fromStdString(coupons({}).dump())));
        answerOnce(couponPath, FakeTransport::reply(
                                   409, R"({"status":409,"message":"Mã đang dùng cho đơn khác"})"));
        answerOnce(couponPath,
                   FakeTransport::reply(200, QByteArray::fromStdString(
                                                 coupons({policy("c1", "GIAM5", {})}).dump())));
        dialogs->inputAnswers = {QStringLiteral("giam5"), QStringLiteral("GIAM5 "),
                                 QStringLiteral("GIAM5")};
        await(checkout_flows::addCoupon(held(), order));
        const auto asked = requestsTo(couponPath);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(jsonText(rec::parse(asked[0].body)["code"]), QStringLiteral("giam5"));
        QCOMPARE(dialogs->confirmInputs.size(), 3);
        QCOMPARE(dialogs->confirmInputs[0].maxLineInput, 1);
        // The keyboard must not capitalise by itself, or a lowercase code would be altered before
        // it is sent.
        QVERIFY(dialogs->confirmInputs[0].inputHints & Qt::ImhNoAutoUppercase);
        QVERIFY(dialogs->confirmInputs[0].error.isEmpty());
        QCOMPARE(dialogs->confirmInputs[1].text, QStringLiteral("giam5"));
        QCOMPARE(dialogs->confirmInputs[1].error, QStringLiteral("Mã giảm giá không có hiệu lực"));
        // The second code was typed with a trailing space and comes back trimmed, in the form in
        // which it was sent.
        QCOMPARE(dialogs->confirmInputs[2].text, QStringLiteral("GIAM5"));
        QCOMPARE(dialogs->confirmInputs[2].error,
                 AppException::fromStatusCode(409).toString() +
                     QStringLiteral("\nMã đang dùng cho đơn khác"));
        QCOMPARE(state().coupons.size(), size_t(1));
        QVERIFY(dialogs->messages.isEmpty());
    }

    void failedApplicationShowsWhatIsSent_data() {
        // A refusal adds the server's words as the cause, while a dropped network has none to add.
        // An application the waiter starts himself has its own text, since the advice to press the
        // button would only repeat what he just did.
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("status"); // 0: the network dropped
        QTest::addColumn<QString>("message");
        const QString again =
            QStringLiteral("Không áp dụng được ưu đãi cho hoá đơn hiện tại, giảm giá đã được bỏ.\n"
                           "Vui lòng bấm Áp dụng để áp dụng lại.");
        const QString refused = QStringLiteral("\nSự cố: Ưu đãi không còn hiệu lực");
        QTest::newRow("on opening, refused") << "opening" << 409 << again + refused;
        QTest::newRow("on opening, network dropped") << "opening" << 0 << again;
        QTest::newRow("after a reload") << "reload" << 409 << again + refused;
        QTest::newRow("after removing the customer") << "customer" << 409 << again + refused;
        QTest::newRow("after removing a coupon") << "coupon" << 0 << again;
        QTest::newRow("on Áp dụng")
            << "apply" << 409 << "Áp dụng thất bại, vui lòng thử lại" + refused;
    }
    void failedApplicationShowsWhatIsSent() {
        QFETCH(QString, when);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Points and two coupons are chosen so that taking away the customer or one coupon still
        // leaves something selected, which makes the flow apply again and meet the failure.
        attachCustomer(120, 1000);
        notifier().changePointUse(10);
        holdCoupon(policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)}));
        holdCoupon(policy("c2", "BOT", {entry(std::nullopt, std::nullopt, 2, 5000)}));
        answer(policyPath, 200,
               granted({voucher("Giảm 10%", 16.5), voucher("Điểm", 10), voucher("BOT", 5)}));
        QCOMPARE(await(notifier().applyCustomerPolicy(order)), std::nullopt);
        // 16.5 + 10 + 5 = 31.5, a real discount that the failure below has to bring back to zero.
        QCOMPARE(state().totalDiscount, 31.5);

        if (status == 0)
            defaults[policyPath] = FakeTransport::refused();
        else
            answer(policyPath, status,
                   rec::Json{{"status", status}, {"message", "Ưu đãi không còn hiệu lực"}});
        // Cleared so that the message read below can only come from the step under test.
        dialogs->messages.clear();
        dialogs->actionAnswers = {true};
        if (when == QStringLiteral("opening")) {
            // A new view model holds nothing from the old one, so the choices it tries to apply
            // are those kept in local storage.
            screen = std::make_unique<CheckoutViewModel>();
            await(notifier().init(order));
        } else if (when == QStringLiteral("reload")) {
            // The bill shrinks to 60 + 45 = 105, which is why the amount to pay is compared below
            // with the screen's own total and not with 165.
            answer(billPath, 200, bill({line(10, 1, 60), line(11, 1, 45)})); // a dish cancelled
            await(notifier().init(order));
        } else if (when == QStringLiteral("customer")) {
            await(checkout_flows::resetCustomer(held(), order));
        } else if (when == QStringLiteral("coupon")) {
            answer(blockCouponPath, 200, "ok");
            await(checkout_flows::removeCoupon(held(), order, state().coupons[0]));
        } else {
            await(checkout_flows::applyDiscounts(held(), order));
        }
        QCOMPARE(lastMessage(), message);
        QCOMPARE(screen->totalDiscount(), 0.0);
        QCOMPARE(screen->totalPayment(), screen->totalOrder());
        QVERIFY(state().vouchers.empty());
        // The choices themselves survive the failure and only their effect is gone, so the waiter
        // can apply them again without entering them anew.
        QVERIFY(choicesAwaitApplication(state()));

        // "Thanh toán" asks to apply first; paid all the same, nothing discounted is sent.
        kitchen.printerQueryDefault = FakeTransport::reply(
            200, QByteArray::fromStdString(printerAnswer(list({printerJson(9200, 1)})).dump()));
        defaults[QStringLiteral("/v1/in-bill-tmp")] = FakeTransport::reply(200, "1");
        // The offer to apply is declined. startPayment then reports the matter as handled and
        // sends no bill; paying anyway is done by calling pay directly.
        dialogs->actionAnswers = {false};
        QCOMPARE(await(checkout_flows::startPayment(held(), order)),
                 checkout_flows::PaymentStart::handled);
        QVERIFY(requestsTo(QStringLiteral("/v1/in-bill-tmp")).isEmpty());
        QVERIFY(await(checkout_flows::pay(held(), order)));
        const rec::Json sent = lastBody(QStringLiteral("/v1/in-bill-tmp"));
        // Both fields are sent as empty arrays, in agreement with the undiscounted total on the
        // screen.
        QCOMPARE(sent["vouchers"], rec::Json::array());
        QCOMPARE(sent["createVouchers"], rec::Json::array());
    }

    // Confirming the dialog is not enough: with an empty selection the flow stops before any
    // request, and the total stays at 165.
    void applyWithNothingSelectedChangesNothing() {
        dialogs->actionAnswers = {true};
        await(checkout_flows::applyDiscounts(held(), order));
        QCOMPARE(lastMessage(), nothingSelected);
        QCOMPARE(state().totalPayment, 165.0);
        QVERIFY(requestsTo(policyPath).isEmpty());
    }

    void applyFlowCongratulatesAndStores() {
        holdCoupon(policy("c1", "GIAM", {entry(std::nullopt, std::nullopt, 1, 10)}));
        answer(policyPath, 200, granted({voucher("Giảm", 16.5)}));
        dialogs->actionAnswers = {true};
        await(checkout_flows::applyDiscounts(held(), order));
        QCOMPARE(dialogs->confirmActions[0].body,
                 QStringLiteral("Áp dụng các chính sách và mã giảm giá đã chọn?"));
        QCOMPARE(dialogs->messages.last().title, QStringLiteral("Xin chúc mừng!"));
        QCOMPARE(lastMessage(), QStringLiteral("Áp dụng chính sách & mã giảm giá thành công!\n"
                                               "Xem giá được giảm trong hoá đơn"));
        // The flow stores the granted discount itself, with no further step needed from the
        // screen.
        QCOMPARE(stored()->totalDiscount, std::optional(16.5));

        // Without a usable network nothing is sent.
        pinger->reachable = false;
        dialogs->actionAnswers = {true};
        await(checkout_flows::applyDiscounts(held(), order));
        // The count is still the one from the first application, so the network check comes before
        // the request and a failed check prevents it.
        QCOMPARE(requestsTo(policyPath).size(), 1);
        QVERIFY(lastMessage().startsWith(QStringLiteral("Mạng không xác định")));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutDiscounts)

} // namespace test_checkout_discounts

#include "test_checkout_discounts.moc"
