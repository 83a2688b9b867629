#include "demo_process.h"
#include "test_registry.h"

#include <QUrl>
#include <QtTest>

#include <httplib.h>

namespace tst_server_firestore {

namespace {

const std::string kApiKey = "test-key";
const std::string kPushKey = "test-push-key";

QStringList keyArguments() {
    return {"--api-key", QString::fromStdString(kApiKey), "--push-key",
            QString::fromStdString(kPushKey)};
}

} // namespace

// The cloud-store REST subset: documents, collections, typed values and the seeded data.
class ServerFirestoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void seededConfigsPointAtThisServer();
    void seededDeviceCounterAndUpdateRecord();
    void typedValuesRoundTrip_data();
    void typedValuesRoundTrip();
    void addWithAutomaticId();
    void addWithChosenIdRefusesDuplicates();
    void chosenIdFollowsThePathRule_data();
    void chosenIdFollowsThePathRule();
    void patchReplacesAllFields();
    void patchWithUpdateMaskKeepsOtherFields();
    void nestedCollectionsStayApart();
    void missingDocumentAndEmptyCollection();
    void invalidValuesAreRefused_data();
    void invalidValuesAreRefused();
    void documentsSurviveRestart();
    void pushAlertsAreRecorded();
    void requestsNeedTheKeysOfThisServer_data();
    void requestsNeedTheKeysOfThisServer();

private:
    std::string base() const { return "/v1/projects/demo/databases/(default)/documents"; }
    Answer fs(const std::string& method, const std::string& path, const Json& body = nullptr) {
        return server_->send(method,
                             base() + path + (path.find('?') == std::string::npos ? "?" : "&") +
                                 "key=" + kApiKey,
                             body.is_null() ? std::string() : body.dump());
    }
    std::unique_ptr<DemoServer> server_;
};

namespace {

Json fieldOf(const Json& document, const char* name) {
    return document["fields"].contains(name) ? document["fields"][name] : Json();
}

} // namespace

void ServerFirestoreTest::init() {
    server_ =
        std::make_unique<DemoServer>(QStringList{"--api-key", QString::fromStdString(kApiKey),
                                                 "--push-key", QString::fromStdString(kPushKey)});
    QVERIFY(server_->started());
}

void ServerFirestoreTest::seededConfigsPointAtThisServer() {
    const Answer a = fs("GET", "/configs");
    QCOMPARE(a.status, 200);
    const Json& documents = a.json["documents"];
    QVERIFY(documents.size() >= 3);
    int offered = 0;
    bool sawLocal = false;
    bool sawInactive = false;
    for (const auto& d : documents) {
        QVERIFY(d["name"].get<std::string>().rfind(
                    "projects/demo/databases/(default)/documents/configs/", 0) == 0);
        QVERIFY(d["createTime"].is_string() && d["updateTime"].is_string());
        for (const char* key : {"address", "ip", "name"}) {
            QVERIFY2(fieldOf(d, key).contains("stringValue"), key);
        }
        QVERIFY(fieldOf(d, "order_online").contains("booleanValue"));
        QVERIFY(fieldOf(d, "style")["integerValue"].is_string());
        const bool local = fieldOf(d, "is_local").value("booleanValue", false);
        const bool active = fieldOf(d, "active").value("booleanValue", false);
        sawLocal = sawLocal || local;
        sawInactive = sawInactive || !active;
        if (active && !local) {
            ++offered;
            QCOMPARE(fieldOf(d, "ip")["stringValue"].get<std::string>(),
                     "http://127.0.0.1:" + std::to_string(server_->port()) + "/api");
            QCOMPARE(fieldOf(d, "style")["integerValue"].get<std::string>(), std::string("1"));
            QCOMPARE(fieldOf(d, "order_online")["booleanValue"].get<bool>(), true);
        }
    }
    QCOMPARE(offered, 1);
    QVERIFY(sawLocal);
    QVERIFY(sawInactive);
    // The address follows the port of each run.
    QVERIFY(server_->restart(keyArguments()));
    const Answer again = fs("GET", "/configs/demo-restaurant");
    QCOMPARE(fieldOf(again.json, "ip")["stringValue"].get<std::string>(),
             "http://127.0.0.1:" + std::to_string(server_->port()) + "/api");
}

void ServerFirestoreTest::seededDeviceCounterAndUpdateRecord() {
    const Answer counter = fs("GET", "/devices/current");
    QCOMPARE(counter.status, 200);
    QCOMPARE(fieldOf(counter.json, "id"), (Json{{"stringValue", "-1"}}));
    QCOMPARE(fieldOf(counter.json, "value"), (Json{{"integerValue", "0"}}));
    const Answer update = fs("GET", "/app/update");
    QCOMPARE(update.status, 200);
    QCOMPARE(fieldOf(update.json, "version")["stringValue"].get<std::string>(),
             std::string("V1.2.0"));
    QVERIFY(fieldOf(update.json, "time_release").contains("timestampValue"));
    QVERIFY(fieldOf(update.json, "apk_link").contains("stringValue"));
    QVERIFY(fieldOf(update.json, "note").contains("stringValue"));
}

void ServerFirestoreTest::typedValuesRoundTrip_data() {
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("stored");
    QTest::newRow("string") << R"({"stringValue":"Lỗi xác thực"})"
                            << R"({"stringValue":"Lỗi xác thực"})";
    QTest::newRow("integer as text") << R"({"integerValue":"42"})"
                                     << R"({"integerValue":"42"})";
    QTest::newRow("integer as number") << R"({"integerValue":-7})"
                                       << R"({"integerValue":"-7"})";
    QTest::newRow("double") << R"({"doubleValue":1.5})"
                            << R"({"doubleValue":1.5})";
    QTest::newRow("whole double") << R"({"doubleValue":3})"
                                  << R"({"doubleValue":3.0})";
    QTest::newRow("boolean") << R"({"booleanValue":false})"
                             << R"({"booleanValue":false})";
    QTest::newRow("null") << R"({"nullValue":null})"
                          << R"({"nullValue":null})";
    QTest::newRow("timestamp") << R"({"timestampValue":"2024-05-01T12:30:45.123456Z"})"
                               << R"({"timestampValue":"2024-05-01T12:30:45.123456Z"})";
    QTest::newRow("array")
        << R"({"arrayValue":{"values":[{"integerValue":"408"},{"stringValue":"Connect Timeout"}]}})"
        << R"({"arrayValue":{"values":[{"integerValue":"408"},{"stringValue":"Connect Timeout"}]}})";
    QTest::newRow("empty array") << R"({"arrayValue":{}})"
                                 << R"({"arrayValue":{}})";
    QTest::newRow("map")
        << R"({"mapValue":{"fields":{"id":{"integerValue":"1"},"name":{"nullValue":null}}}})"
        << R"({"mapValue":{"fields":{"id":{"integerValue":"1"},"name":{"nullValue":null}}}})";
}

void ServerFirestoreTest::typedValuesRoundTrip() {
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    const Json value = Json::parse(sent.toStdString());
    const Json expected = Json::parse(stored.toStdString());
    const Answer created =
        fs("POST", "/restaurants/1/logs",
           {{"fields", {{"value", value}, {"action", {{"stringValue", "Login"}}}}}});
    QCOMPARE(created.status, 200);
    QCOMPARE(fieldOf(created.json, "value"), expected);
    const std::string name = created.json["name"].get<std::string>();
    const Answer read = fs("GET", "/restaurants/1/logs/" + name.substr(name.rfind('/') + 1));
    QCOMPARE(read.status, 200);
    QCOMPARE(fieldOf(read.json, "value").dump(), expected.dump());
    QCOMPARE(fieldOf(read.json, "action"), (Json{{"stringValue", "Login"}}));
}

void ServerFirestoreTest::addWithAutomaticId() {
    const Answer a =
        fs("POST", "/notifications", {{"fields", {{"error", {{"stringValue", "x"}}}}}});
    const Answer b =
        fs("POST", "/notifications", {{"fields", {{"error", {{"stringValue", "y"}}}}}});
    QCOMPARE(a.status, 200);
    QCOMPARE(b.status, 200);
    const std::string prefix = "projects/demo/databases/(default)/documents/notifications/";
    const std::string nameA = a.json["name"].get<std::string>();
    QVERIFY(nameA.rfind(prefix, 0) == 0);
    QVERIFY(nameA.size() > prefix.size() + 10);
    QVERIFY(nameA != b.json["name"].get<std::string>());
    QCOMPARE(fs("GET", "/notifications").json["documents"].size(), std::size_t{2});
}

void ServerFirestoreTest::addWithChosenIdRefusesDuplicates() {
    const Json body = {{"fields", {{"id", {{"integerValue", "1"}}}}}};
    const Answer first = fs("POST", "/restaurants?documentId=1", body);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.json["name"].get<std::string>(),
             std::string("projects/demo/databases/(default)/documents/restaurants/1"));
    const Answer second = fs("POST", "/restaurants?documentId=1", body);
    QCOMPARE(second.status, 409);
    QCOMPARE(second.json["error"]["status"].get<std::string>(), std::string("ALREADY_EXISTS"));
}

// An id a path cannot name would make a document that can never be read or deleted.
void ServerFirestoreTest::chosenIdFollowsThePathRule_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("dot") << ".";
    QTest::newRow("two dots") << "..";
    QTest::newRow("question mark") << "a?b";
    QTest::newRow("hash") << "a#b";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("longer than a path segment") << QString(1501, 'x');
}

void ServerFirestoreTest::chosenIdFollowsThePathRule() {
    QFETCH(QString, id);
    const std::string encoded = QUrl::toPercentEncoding(id).toStdString();
    const std::string before = fs("GET", "/restaurants").body;
    const Answer a = fs("POST", "/restaurants?documentId=" + encoded,
                        {{"fields", {{"id", {{"integerValue", "1"}}}}}});
    QCOMPARE(a.status, 400);
    QCOMPARE(a.json["error"]["status"], Json("INVALID_ARGUMENT"));
    QCOMPARE(fs("GET", "/restaurants").body, before);
}

void ServerFirestoreTest::patchReplacesAllFields() {
    QCOMPARE(fs("PATCH", "/devices/abc",
                {{"fields",
                  {{"id", {{"stringValue", "abc"}}},
                   {"token", {{"stringValue", "t1"}}},
                   {"value", {{"integerValue", "1"}}}}}})
                 .status,
             200);
    const Answer created = fs("GET", "/devices/abc");
    const Answer patched =
        fs("PATCH", "/devices/abc", {{"fields", {{"value", {{"integerValue", "2"}}}}}});
    QCOMPARE(patched.status, 200);
    const Answer read = fs("GET", "/devices/abc");
    QCOMPARE(read.json["fields"], (Json{{"value", {{"integerValue", "2"}}}}));
    QCOMPARE(read.json["createTime"], created.json["createTime"]);
    QVERIFY(read.json["updateTime"] != created.json["updateTime"]);
}

void ServerFirestoreTest::patchWithUpdateMaskKeepsOtherFields() {
    fs("PATCH", "/devices/m",
       {{"fields", {{"id", {{"stringValue", "m"}}}, {"value", {{"integerValue", "1"}}}}}});
    const Answer a = fs("PATCH", "/devices/m?updateMask.fieldPaths=value",
                        {{"fields", {{"value", {{"integerValue", "5"}}}}}});
    QCOMPARE(a.status, 200);
    QCOMPARE(fs("GET", "/devices/m").json["fields"],
             (Json{{"id", {{"stringValue", "m"}}}, {"value", {{"integerValue", "5"}}}}));
}

void ServerFirestoreTest::nestedCollectionsStayApart() {
    fs("POST", "/restaurants/1/logs", {{"fields", {{"action", {{"stringValue", "a"}}}}}});
    fs("POST", "/restaurants/2/logs", {{"fields", {{"action", {{"stringValue", "b"}}}}}});
    fs("POST", "/restaurants/2/logs", {{"fields", {{"action", {{"stringValue", "c"}}}}}});
    QCOMPARE(fs("GET", "/restaurants/1/logs").json["documents"].size(), std::size_t{1});
    QCOMPARE(fs("GET", "/restaurants/2/logs").json["documents"].size(), std::size_t{2});
    // Sub-collection documents are not documents of the parent collection.
    QCOMPARE(fs("GET", "/restaurants").json, Json::object());
    const Answer null = fs("POST", "/restaurants/null/logs", {{"fields", Json::object()}});
    QCOMPARE(null.status, 200);
    QVERIFY(!null.json.contains("fields"));
}

void ServerFirestoreTest::missingDocumentAndEmptyCollection() {
    const Answer missing = fs("GET", "/app/nothing");
    QCOMPARE(missing.status, 404);
    QCOMPARE(missing.json["error"]["code"].get<int>(), 404);
    QCOMPARE(missing.json["error"]["status"].get<std::string>(), std::string("NOT_FOUND"));
    const Answer empty = fs("GET", "/nothing-here");
    QCOMPARE(empty.status, 200);
    QCOMPARE(empty.json, Json::object());
    const Answer encoded = server_->get(
        "/v1/projects/demo/databases/%28default%29/documents/devices/current?key=" + kApiKey);
    QCOMPARE(encoded.status, 200);
}

void ServerFirestoreTest::invalidValuesAreRefused_data() {
    QTest::addColumn<QString>("body");
    QTest::newRow("untyped value") << R"({"fields":{"a":"text"}})";
    QTest::newRow("two types") << R"({"fields":{"a":{"stringValue":"x","booleanValue":true}}})";
    QTest::newRow("unknown type") << R"({"fields":{"a":{"textValue":"x"}}})";
    QTest::newRow("integer with fraction") << R"({"fields":{"a":{"integerValue":"1.5"}}})";
    QTest::newRow("bad timestamp") << R"({"fields":{"a":{"timestampValue":"yesterday"}}})";
    QTest::newRow("bad nested value")
        << R"({"fields":{"a":{"mapValue":{"fields":{"b":{"integerValue":"x"}}}}}})";
    QTest::newRow("not JSON") << "{";
    QTest::newRow("integer beyond 64 bits")
        << R"({"fields":{"a":{"integerValue":18446744073709551615}}})";
}

void ServerFirestoreTest::invalidValuesAreRefused() {
    QFETCH(QString, body);
    const Answer a =
        server_->send("POST", base() + "/bad?documentId=d&key=" + kApiKey, body.toStdString());
    QCOMPARE(a.status, 400);
    QCOMPARE(a.json["error"]["status"].get<std::string>(), std::string("INVALID_ARGUMENT"));
    QCOMPARE(fs("GET", "/bad/d").status, 404);
}

void ServerFirestoreTest::documentsSurviveRestart() {
    fs("PATCH", "/app/flag", {{"fields", {{"on", {{"booleanValue", true}}}}}});
    QVERIFY(server_->restart(keyArguments()));
    QCOMPARE(fs("GET", "/app/flag").json["fields"], (Json{{"on", {{"booleanValue", true}}}}));
}

void ServerFirestoreTest::pushAlertsAreRecorded() {
    const Json alert = {
        {"notification", {{"title", "Notification"}, {"body", "Có một sự cố mới!"}}},
        {"to", "/topics/admin_logs"}};
    const httplib::Headers authorised{{"Authorization", "key=" + kPushKey}};
    httplib::Client client("127.0.0.1", server_->port());
    const auto sent = client.Post("/fcm/send", authorised, alert.dump(), "application/json");
    QVERIFY(sent);
    QCOMPARE(sent->status, 200);
    QVERIFY(Json::parse(sent->body)["message_id"].is_number_integer());
    const auto list = client.Get("/fcm/sent", authorised);
    QVERIFY(list);
    const Json messages = Json::parse(list->body)["messages"];
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0]["message"], alert);
}

void ServerFirestoreTest::requestsNeedTheKeysOfThisServer_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("authorization");
    QTest::addColumn<int>("status");
    const QString configs = QString::fromStdString(base()) + "/configs";
    const QString flag = QString::fromStdString(base()) + "/app/flag";
    QTest::newRow("cloud read, no key") << "GET" << configs << "" << 403;
    QTest::newRow("cloud read, another key") << "GET" << configs + "?key=demo-key"
                                             << "" << 403;
    QTest::newRow("cloud read, key of this run") << "GET" << configs + "?key=test-key"
                                                 << "" << 200;
    QTest::newRow("cloud write, no key") << "PATCH" << flag << "" << 403;
    QTest::newRow("cloud write, push key") << "PATCH" << flag + "?key=test-push-key"
                                           << "" << 403;
    QTest::newRow("cloud delete, no key") << "DELETE" << configs + "/x"
                                          << "" << 403;
    QTest::newRow("push, no key") << "POST"
                                  << "/fcm/send"
                                  << "" << 401;
    QTest::newRow("push, another key") << "POST"
                                       << "/fcm/send"
                                       << "key=demo-push-key" << 401;
    QTest::newRow("push, API key") << "POST"
                                   << "/fcm/send"
                                   << "key=test-key" << 401;
    QTest::newRow("push, empty key") << "POST"
                                     << "/fcm/send"
                                     << "key=" << 401;
    QTest::newRow("push, key of this run") << "POST"
                                           << "/fcm/send"
                                           << "key=test-push-key" << 200;
    QTest::newRow("sent pushes, no key") << "GET"
                                         << "/fcm/sent"
                                         << "" << 401;
}

void ServerFirestoreTest::requestsNeedTheKeysOfThisServer() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, authorization);
    QFETCH(int, status);
    const Json flagOn = {{"fields", {{"on", {{"booleanValue", true}}}}}};
    const Json body = method == "PATCH"  ? flagOn
                      : method == "POST" ? Json{{"to", "/topics/admin_logs"}}
                                         : Json();
    httplib::Headers headers;
    if (!authorization.isEmpty()) {
        headers.emplace("Authorization", authorization.toStdString());
    }
    httplib::Client client("127.0.0.1", server_->port());
    const std::string target = path.toStdString();
    const std::string text = body.is_null() ? std::string() : body.dump();
    const auto answer =
        method == "GET"      ? client.Get(target.c_str(), headers)
        : method == "PATCH"  ? client.Patch(target.c_str(), headers, text, "application/json")
        : method == "DELETE" ? client.Delete(target.c_str(), headers, text, "application/json")
                             : client.Post(target.c_str(), headers, text, "application/json");
    QVERIFY(answer);
    QCOMPARE(answer->status, status);
    // A refused write changes nothing.
    if (method == "PATCH" && status != 200) {
        QCOMPARE(fs("GET", "/app/flag").status, 404);
    }
}

ZADIRAV_TEST_GUILESS_MAIN(ServerFirestoreTest)

} // namespace tst_server_firestore

#include "tst_server_firestore.moc"
