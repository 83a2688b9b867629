/*
 * Checks the calls of the customer and coupon clients at the level of the HTTP request. Each data
 * row names a call, which call() runs against scripted answers; the tests then compare the exact
 * address and body, the number of attempts and the action log. The name does double duty, choosing
 * the call and finding its log records, so it must match the action the client logs. The login
 * stored in init() supplies the restaurant id for both the request bodies and the log's path.
 */
#include "checkout_fixture.h"
#include "core/network/coupon_client.h"
#include "core/network/customer_client.h"
#include "task_outcome.h"
#include "test_registry.h"

namespace test_checkout_clients {

namespace {

QStringList keysOf(const rec::Json& body) {
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

// The customer and coupon calls: address, body, retries, and the action log on failure.
class TestCheckoutClients : public QObject, CheckoutFixture {
    Q_OBJECT

    // The action log of the restaurant of the stored login.
    QList<rec::Json> logsWithAction(const QString& action) const {
        // The 9 in the path is the restaurant id stored by init(); with another login the records
        // would be in another collection and this list would be empty.
        QList<rec::Json> found;
        for (const CloudDocument& document :
             kitchen.cloud->collection(QStringLiteral("restaurants/9/logs")))
            if (jsonText(document.data["action"]) == action)
                found.append(document.data);
        return found;
    }

    // Runs one call by name; true when it succeeded.
    bool call(const QString& name) {
        // Only failure is looked at, not the value returned. An unrecognised name falls through to
        // applyPolicy at the end, so a new call needs its own branch before that.
        const std::vector<CustomerPolicyModel> none;
        if (name == QStringLiteral("getCouponByCode"))
            return !runTask([&] {
                        return CouponClient().getCouponByCode("GIAM10", order);
                    }).failure;
        if (name == QStringLiteral("unblockCouponCode"))
            return !runTask([&] { return CouponClient().unblockCouponCode("c1", order); }).failure;
        if (name == QStringLiteral("findCustomer"))
            return !runTask([&] { return CustomerClient().findCustomer(order, "0901"); }).failure;
        if (name == QStringLiteral("createCustomer"))
            return !runTask([&] {
                        return CustomerClient().createCustomer("2001-03-03", "Lê", "Thu", order,
                                                               "0901");
                    }).failure;
        return !runTask([&] {
                    return CustomerClient().applyPolicy(none, none, {}, order, "", 165.0, 0);
                }).failure;
    }

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() {
        install();
        // The id 9 has to be stored before a call is made, since it shows up as restaurant or
        // restaurant_id in the expected bodies.
        LoginRepository login;
        login.restaurant = RestaurantModel{};
        login.restaurant->id = 9;
        localStorageProvider().setDataLogin(login);
    }
    void cleanup() { uninstall(); }

    void requests_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("retried");
        QTest::addColumn<QString>("modelInterface");
        QTest::newRow("getCouponByCode")
            << "getCouponByCode" << couponPath << QByteArray(R"({"data":{"status":200,"data":[]}})")
            << R"({"code":"GIAM10","restaurant":9,"order_id":41})" << true
            << CouponRepository::getModelInterface();
        // The answer is not JSON and the call still succeeds, because only the status counts for a
        // release. It is also tried just once.
        QTest::newRow("unblockCouponCode")
            << "unblockCouponCode" << blockCouponPath << QByteArray("not json")
            << R"({"id":"c1","order_id":41})" << false << "bool";
        QTest::newRow("findCustomer")
            << "findCustomer" << promotionPath
            << QByteArray(R"({"data":{"status":200,"customer":[]}})")
            << R"({"phone_number":"0901","restaurant_id":9,"order_id":41})" << true
            << CustomerRepository::getModelInterface();
        QTest::newRow("createCustomer")
            << "createCustomer" << customerPath << QByteArray(R"({"data":{"status":200}})")
            << R"({"phone":"0901","first_name":"Lê","last_name":"Thu","birthday":"2001-03-03",)"
               R"("order_id":41})"
            << false << "bool";
        // The three lists are sent as JSON texts, so an empty one is the string "[]" and not an
        // array. With no points used, point_use is an empty text and not 0.
        QTest::newRow("applyPolicy")
            << "applyPolicy" << policyPath << QByteArray(R"({"data":{"status":200,"data":[]}})")
            << R"({"list_coupon":"[]","list_customer_policy":"[]","list_food":"[]","point_use":"",)"
               R"("order_id":41,"phone":"","restaurant_id":9,"total_order":165.0})"
            << true << ApplyPolicyRepository::getModelInterface();
    }
    void requests() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, body);
        QFETCH(bool, retried);
        QFETCH(QString, modelInterface);
        defaults[path] = FakeTransport::reply(200, answer);
        QVERIFY(call(name));
        const auto sent = requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QByteArray("POST"));
        QCOMPARE(sent[0].url, QStringLiteral("http://server/api") + path);
        // Compared as text, so the order of the keys and the form of numbers such as 165.0 matter
        // too, not just the values.
        QCOMPARE(QString::fromUtf8(sent[0].body), body);
        QVERIFY(logsWithAction(name).isEmpty()); // no success record

        // A refused connection: retried calls try three times, the others once; the failure is
        // logged with the call's action and what it expected (the body goes with an answer).
        answerOnce(path, FakeTransport::refused());
        answerOnce(path, FakeTransport::refused());
        // Three refusals are queued because a retried call makes three attempts. With only two,
        // the third attempt would get the default answer and succeed.
        answerOnce(path, FakeTransport::refused());
        QVERIFY(!call(name));
        // The count includes the successful request above: 1 + 3 = 4 for a retried call and 1 + 1
        // = 2 for the others.
        QCOMPARE(requestsTo(path).size(), 1 + (retried ? 3 : 1));
        const auto logs = logsWithAction(name);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(jsonText(logs[0]["model_interface"]), modelInterface);
    }

    void answersBeyondTheStatus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("succeeds");
        // The body "0" with status 200 succeeds and "1" with 500 fails, so a client that read the
        // body as a flag would fail both rows.
        QTest::newRow("release: any 200 body")
            << "unblockCouponCode" << blockCouponPath << 200 << QByteArray("0") << true;
        QTest::newRow("release: not 200")
            << "unblockCouponCode" << blockCouponPath << 500 << QByteArray("1") << false;
        // Unlike a release, a creation also needs a body of the expected shape: a bare true fails
        // despite status 200.
        QTest::newRow("creation: body that does not fit")
            << "createCustomer" << customerPath << 200 << QByteArray("true") << false;
        QTest::newRow("creation: phone taken") << "createCustomer" << customerPath << 409
                                               << QByteArray(R"({"data":{"status":409}})") << false;
    }
    void answersBeyondTheStatus() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, succeeds);
        defaults[path] = FakeTransport::reply(status, answer);
        QCOMPARE(call(name), succeeds);
        // Exactly one record for a failure, whether it came from the status or from the body, and
        // none for a success.
        QCOMPARE(logsWithAction(name).size(), succeeds ? 0 : 1);
    }

    void pointEntryIsAJsonText() {
        const CustomerPolicyModel entry = pointUsePolicy(10000);
        // Points are expressed as a policy with a single discount entry whose amount is the 10000
        // passed in. The entry's absent id and name are written as null, not left out.
        QCOMPARE(rec::toJsonText(entry),
                 QStringLiteral(R"({"id":"pointuse","name":"POINTUSE","type":16,"discount":)"
                                R"([{"id":null,"name":null,"type":2,"amount":10000}]})"));
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCheckoutClients)

} // namespace test_checkout_clients

#include "test_checkout_clients.moc"
