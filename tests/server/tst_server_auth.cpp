#include "demo_process.h"
#include "test_registry.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace tst_server_auth {

// Sign-in, bearer tokens and the staff access code.
class ServerAuthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loginAcceptsDemoWaiters_data();
    void loginAcceptsDemoWaiters();
    void loginRefusesBadCredentials_data();
    void loginRefusesBadCredentials();
    void routesRequireKnownBearerToken_data();
    void routesRequireKnownBearerToken();
    void tokenSurvivesRestart();
    void passwordsAreSaltedHashes();
    void accessCodeIsChecked_data();
    void accessCodeIsChecked();
    void wrongTriesAreHeldBack_data();
    void wrongTriesAreHeldBack();
    void expiredTokenIsRefused();
    void signOutRevokesOnlyThatToken();
    void stopsCleanlyOnSigterm();

private:
    std::unique_ptr<DemoServer> server_;
};

void ServerAuthTest::initTestCase() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
}

void ServerAuthTest::loginAcceptsDemoWaiters_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("waiterId");
    QTest::newRow("e-mail") << "waiter@zadirav.vn" << 1;
    QTest::newRow("e-mail in capitals") << "Waiter@Zadirav.VN" << 1;
    QTest::newRow("user name") << "waiter2" << 2;
}

void ServerAuthTest::loginAcceptsDemoWaiters() {
    QFETCH(QString, user);
    QFETCH(int, waiterId);
    const Answer a = server_->post(
        "/api/v1/login", {{"email", user.toStdString()}, {"password", "123456"}, {"role", 5}});
    QCOMPARE(a.status, 200);
    const Json& j = a.json;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    QCOMPARE(keys, (std::vector<std::string>{"status", "message", "data", "token", "restaurant",
                                             "waiter_id"}));
    QCOMPARE(j["waiter_id"].get<int>(), waiterId);
    QCOMPARE(j["data"]["id"].get<int>(), waiterId);
    QVERIFY(j["data"]["name"].is_string());
    QVERIFY(j["token"].get<std::string>().size() >= 32);
    const Json& r = j["restaurant"];
    QVERIFY(r["id"].is_number_integer());
    QVERIFY(r["name"].is_string());
    const std::string logo =
        "http://127.0.0.1:" + std::to_string(server_->port()) + "/images/logo.png";
    QCOMPARE(r["logo"].get<std::string>(), logo);
    const Answer picture = server_->get("/images/logo.png");
    QCOMPARE(picture.status, 200);
    QVERIFY(picture.body.rfind("\x89PNG", 0) == 0);
}

void ServerAuthTest::loginRefusesBadCredentials_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("wrong password")
        << R"({"email":"waiter@zadirav.vn","password":"1234567","role":5})" << 401;
    QTest::newRow("unknown user") << R"({"email":"nobody@zadirav.vn","password":"123456","role":5})"
                                  << 401;
    QTest::newRow("empty password") << R"({"email":"waiter2","password":"","role":5})" << 401;
    QTest::newRow("not the waiter role")
        << R"({"email":"waiter@zadirav.vn","password":"123456","role":1})" << 401;
    QTest::newRow("not JSON") << "email=waiter" << 400;
}

void ServerAuthTest::loginRefusesBadCredentials() {
    QFETCH(QString, body);
    QFETCH(int, status);
    const Answer a = server_->send("POST", "/api/v1/login", body.toStdString());
    QCOMPARE(a.status, status);
    QVERIFY(a.json.is_object());
    QVERIFY(!a.json.contains("token"));
    QCOMPARE(a.json["status"].get<int>(), status);
}

void ServerAuthTest::routesRequireKnownBearerToken_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("categories") << "GET"
                                << "/api/v1/make-waiter-restaurant-category";
    QTest::newRow("dishes") << "GET"
                            << "/api/v1/make-menu-search?category=";
    QTest::newRow("tables") << "GET"
                            << "/api/v2/list-table-using";
    QTest::newRow("bill") << "GET"
                          << "/api/v1/orders-for-table?order_id=1";
    QTest::newRow("access code") << "POST"
                                 << "/api/v1/qr-code";
    QTest::newRow("table order") << "POST"
                                 << "/api/v1/make-dine-in-orders";
    QTest::newRow("send dishes") << "POST"
                                 << "/api/v1/confirm-orders";
    QTest::newRow("print") << "POST"
                           << "/api/v2/print-in-bill-order";
}

void ServerAuthTest::routesRequireKnownBearerToken() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    const std::string p = path.toStdString();
    const std::string m = method.toStdString();
    QCOMPARE(server_->send(m, p, "{}").status, 401);
    QCOMPARE(server_->send(m, p, "{}", "not-a-token").status, 401);
    const std::string token = server_->login();
    QVERIFY(!token.empty());
    QCOMPARE(server_->send(m, p, "{}", token + "x").status, 401);
    QVERIFY(server_->send(m, p, "{}", token).status != 401);
}

void ServerAuthTest::tokenSurvivesRestart() {
    DemoServer server;
    QVERIFY(server.started());
    const std::string token = server.login("waiter2");
    QVERIFY(server.restart());
    QCOMPARE(server.get("/api/v2/list-table-using", token).status, 200);
}

void ServerAuthTest::passwordsAreSaltedHashes() {
    DemoServer server;
    QVERIFY(server.started());
    QCOMPARE(server.stop(), 0);
    auto db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
    db.setDatabaseName(server.dataDir() + "/restaurant.sqlite");
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT salt, password_hash FROM waiters ORDER BY id"));
    QStringList salts;
    QStringList hashes;
    while (q.next()) {
        salts << q.value(0).toString();
        hashes << q.value(1).toString();
    }
    QCOMPARE(hashes.size(), 2);
    // Both demo waiters share the password, so equal salts or hashes would mean no salting.
    QVERIFY(salts[0] != salts[1]);
    QVERIFY(hashes[0] != hashes[1]);
    for (const QString& h : hashes) {
        QVERIFY(!h.contains("123456"));
        QVERIFY(h.size() >= 64);
    }
    q.finish();
    db.close();
}

void ServerAuthTest::accessCodeIsChecked_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("demo code") << "1234" << true;
    QTest::newRow("wrong code") << "4321" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("with a blank") << "1234 " << false;
}

void ServerAuthTest::accessCodeIsChecked() {
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    const Answer a =
        server_->post("/api/v1/qr-code", {{"code", code.toStdString()}}, server_->login());
    QCOMPARE(a.status, 200);
    QVERIFY(a.json["data"]["checkCode"].is_boolean());
    QCOMPARE(a.json["data"]["checkCode"].get<bool>(), accepted);
}

void ServerAuthTest::wrongTriesAreHeldBack_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("right");
    QTest::newRow("staff code") << "/api/v1/qr-code"
                                << R"({"code":"0000"})"
                                << R"({"code":"1234"})";
    QTest::newRow("sign-in") << "/api/v1/login"
                             << R"({"email":"waiter2","password":"x","role":5})"
                             << R"({"email":"waiter2","password":"123456","role":5})";
}

// Five wrong tries in the window are answered as usual, the sixth try, even a right one, is
// held back with 429 until the window has passed. A right try does not count. The window is
// shortened for this run.
void ServerAuthTest::wrongTriesAreHeldBack() {
    QFETCH(QString, path);
    QFETCH(QString, wrong);
    QFETCH(QString, right);
    DemoServer server({"--attempt-window-ms", "3000"});
    QVERIFY(server.started());
    const std::string token = server.login();
    const auto attempt = [&](const QString& body) {
        return server.send("POST", path.toStdString(), body.toStdString(), token);
    };
    QCOMPARE(attempt(right).status, 200);
    for (int i = 0; i < 5; ++i) {
        const Answer a = attempt(wrong);
        QVERIFY2(a.status == 200 || a.status == 401, a.body.c_str());
    }
    const Answer held = attempt(right);
    QCOMPARE(held.status, 429);
    QVERIFY(QString::fromStdString(held.json["message"].get<std::string>())
                .startsWith(QString::fromUtf8("Bạn đã thử quá nhiều lần")));
    QTRY_COMPARE_WITH_TIMEOUT(attempt(right).status, 200, 15000);
}

void ServerAuthTest::expiredTokenIsRefused() {
    DemoServer server({"--token-lifetime-ms", "1"});
    QVERIFY(server.started());
    const std::string token = server.login();
    QVERIFY(!token.empty());
    QTRY_COMPARE(server.get("/api/v2/list-table-using", token).status, 401);
    QCOMPARE(server.post("/api/v1/logout", Json::object(), token).status, 401);
}

void ServerAuthTest::signOutRevokesOnlyThatToken() {
    const std::string first = server_->login();
    const std::string second = server_->login();
    const Answer out = server_->post("/api/v1/logout", Json::object(), first);
    QCOMPARE(out.status, 200);
    QCOMPARE(out.json["message"], Json("Đăng xuất thành công"));
    QCOMPARE(server_->get("/api/v2/list-table-using", first).status, 401);
    QCOMPARE(server_->get("/api/v2/list-table-using", second).status, 200);
    QCOMPARE(server_->post("/api/v1/logout", Json::object(), first).status, 401);
    QCOMPARE(server_->post("/api/v1/logout", Json::object()).status, 401);
}

void ServerAuthTest::stopsCleanlyOnSigterm() {
    DemoServer server;
    QVERIFY(server.started());
    QCOMPARE(server.get("/api/v2/list-table-using").status, 401);
    QCOMPARE(server.stop(), 0);
}

ZADIRAV_TEST_GUILESS_MAIN(ServerAuthTest)

} // namespace tst_server_auth

#include "tst_server_auth.moc"
