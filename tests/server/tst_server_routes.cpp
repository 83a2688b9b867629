#include "demo_process.h"
#include "test_registry.h"

#include <QtTest>

#include <vector>

namespace tst_server_routes {

// Every family of routes is served at exactly its own path, as by the restaurant's server: an
// address the app or a test builds wrongly fails here instead of in a restaurant.
class ServerRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyTheExactPathIsServed_data();
    void onlyTheExactPathIsServed();

private:
    std::unique_ptr<DemoServer> server_;
    std::string token_;
};

namespace {

const std::string kDocuments = "/v1/projects/demo/databases/(default)/documents";

// The ways an address comes out wrong: any one "/" doubled, a "/" at the end, and "/api" left
// out of an API path or put before another one. The query stays as it was.
std::vector<std::string> sloppySpellings(const std::string& target) {
    const std::size_t queryAt = target.find('?');
    const std::string path = target.substr(0, queryAt);
    const std::string query = queryAt == std::string::npos ? "" : target.substr(queryAt);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/') {
            out.push_back(path.substr(0, i) + "/" + path.substr(i) + query);
        }
    }
    out.push_back(path + "/" + query);
    const bool api = path.rfind("/api/", 0) == 0;
    out.push_back((api ? path.substr(4) : "/api" + path) + query);
    return out;
}

} // namespace

void ServerRoutesTest::initTestCase() {
    server_ = std::make_unique<DemoServer>();
    QVERIFY(server_->started());
    token_ = server_->login();
    QVERIFY(!token_.empty());
}

void ServerRoutesTest::onlyTheExactPathIsServed_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Json>("body");
    QTest::addColumn<int>("status"); // of the exact path
    const Json none;
    const Json signIn = {{"email", "waiter2"}, {"password", "123456"}, {"role", 5}};
    QTest::newRow("sign-in") << "POST"
                             << "/api/v1/login" << signIn << 200;
    QTest::newRow("menu sections") << "GET"
                                   << "/api/v1/make-waiter-restaurant-category" << none << 200;
    QTest::newRow("dishes") << "GET"
                            << "/api/v1/make-menu-search?category=" << none << 200;
    QTest::newRow("tables") << "GET"
                            << "/api/v2/list-table-using" << none << 200;
    // A route that reads its body as it comes; an empty request is refused only once there.
    QTest::newRow("discounts") << "POST"
                               << "/api/v1/mock-api-policy" << Json::object() << 400;
    QTest::newRow("logo") << "GET"
                          << "/images/logo.png" << none << 200;
    QTest::newRow("waiter picture") << "GET"
                                    << "/images/waiters/1.png" << none << 200;
    QTest::newRow("dish picture") << "GET"
                                  << "/images/dishes/101.png" << none << 200;
    QTest::newRow("installer") << "GET"
                               << "/downloads/app.apk" << none << 200;
    QTest::newRow("cloud collection")
        << "GET" << QString::fromStdString(kDocuments + "/configs?key=demo-key") << none << 200;
    QTest::newRow("cloud document written")
        << "PATCH" << QString::fromStdString(kDocuments + "/app/flag?key=demo-key")
        << Json{{"fields", Json::object()}} << 200;
    // Reached, but this request does not carry the push key.
    QTest::newRow("push messages") << "GET"
                                   << "/fcm/sent" << none << 401;
}

void ServerRoutesTest::onlyTheExactPathIsServed() {
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(Json, body);
    QFETCH(int, status);
    const std::string sent = body.is_null() ? std::string() : body.dump();
    QCOMPARE(server_->send(method.toStdString(), target.toStdString(), sent, token_).status,
             status);
    for (const std::string& sloppy : sloppySpellings(target.toStdString())) {
        const Answer a = server_->send(method.toStdString(), sloppy, sent, token_);
        QVERIFY2(a.status == 404, sloppy.c_str());
        QCOMPARE(a.json["status"], Json(404));
        QVERIFY(a.json["message"].is_string());
    }
}

ZADIRAV_TEST_GUILESS_MAIN(ServerRoutesTest)

} // namespace tst_server_routes

#include "tst_server_routes.moc"
