/*
 * Runs the Firestore REST client against a small in-memory imitation of the service, reached
 * through a local HTTP server, so that real URLs, queries and JSON bodies are exercised. A new
 * fake, server and store are built before each test; the server passes its requests to the fake.
 * Tests read results back through the store or look straight into the fake's documents to check
 * the wire format. The client's calls are coroutines, so two helpers run them to their end and
 * turn a CloudError into text. The later tests cover the global store before it is set up and the
 * reporting of changes by polling.
 */
#include "core/services/cloud_store.h"
#include "core/services/firestore_rest_store.h"
#include "local_http_server.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QUrlQuery>
#include <QtTest>

namespace test_firestore_rest_store {

using namespace std::chrono_literals;

namespace {

// A few documents kept the way the wire format carries them, paged two at a time.
class MiniFirestore {
public:
    static constexpr const char* prefix = "/v1/projects/demo/databases/(default)/documents/";
    // Keys are paths below the documents root, such as devices/d2. QMap keeps them sorted, which
    // gives listings the fixed order that paging and the index checks in the tests rely on.
    QMap<QString, rec::Json> fields; // path -> wire fields
    int created = 0;

    // The key is checked before the path, so a request without it gets 403 whatever it asks for.
    // After POST and PATCH are handled, any other method is treated as a read.
    LocalHttpServer::Response answer(const LocalHttpServer::Request& request) {
        const QUrl url(QString::fromUtf8(request.target));
        const QUrlQuery query(url);
        if (query.queryItemValue(QStringLiteral("key")) != QLatin1String("api-key"))
            return {
                403,
                R"({"error":{"code":403,"message":"Missing key","status":"PERMISSION_DENIED"}})"};
        QString path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(QLatin1String(prefix)))
            return {404, "{}"};
        path = path.mid(int(strlen(prefix)));
        // Collections and documents alternate along a path, so an odd number of slashes names a
        // document: devices/d2 has one, while devices has none and devices/d2/sub has two.
        const bool isDocument = path.count(QLatin1Char('/')) % 2 == 1;
        // Empty text is not valid JSON, so a request without a body gets a null value instead of
        // being parsed.
        const rec::Json body = request.body.isEmpty() ? rec::Json() : rec::parse(request.body);
        if (request.method == "POST") {
            const QString id = QStringLiteral("gen%1").arg(++created);
            fields[path + "/" + id] = body["fields"];
            return {200, wire(path + "/" + id)};
        }
        if (request.method == "PATCH") {
            // Replaces the whole field set and creates the document if it is absent; nothing is
            // merged.
            fields[path] = body["fields"];
            return {200, wire(path)};
        }
        if (isDocument)
            return fields.contains(path)
                       ? LocalHttpServer::Response{200, wire(path)}
                       : LocalHttpServer::Response{404, R"({"error":{"code":404}})"};
        QStringList inCollection;
        // Only direct children count: devices/d2/sub/x without its last segment is devices/d2/sub,
        // so it stays out of a listing of devices.
        for (const QString& key : fields.keys())
            if (key.section(QLatin1Char('/'), 0, -2) == path)
                inCollection << key;
        // The token is the index of the next document. Without one the text is empty and toInt
        // gives 0, the first page.
        const int start = query.queryItemValue(QStringLiteral("pageToken")).toInt();
        // For an empty collection this stays a bare {} with no documents key, which the client has
        // to read as an empty list.
        rec::Json page = rec::Json::object();
        for (int i = start; i < qMin(start + 2, int(inCollection.size())); ++i)
            page["documents"].push_back(rec::parse(wire(inCollection[i])));
        // Five documents give pages of 2, 2 and 1 with the tokens 2 and 4; at start 4 the sum 6 is
        // past the end, so no token is sent.
        if (start + 2 < inCollection.size())
            page["nextPageToken"] = std::to_string(start + 2);
        return {200, QByteArray::fromStdString(page.dump())};
    }

private:
    QByteArray wire(const QString& path) const {
        rec::Json doc = {
            {"name", "projects/demo/databases/(default)/documents/" + path.toStdString()},
            {"fields", fields.value(path)},
            {"createTime", "2024-05-01T00:00:00Z"}};
        return QByteArray::fromStdString(doc.dump());
    }
};

// Blocks until the task has ended. After a CloudError the result is a default-constructed T, so a
// test that expects a failure passes the error pointer to see it. Other exceptions are not caught
// here. The captures by reference hold because waitFor returns only when the coroutine is done.
template <class T> T awaitCloud(QCoro::Task<T> task, QString* error = nullptr) {
    T out{};
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            out = co_await std::move(task);
        } catch (const CloudError& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
        }
    }());
    return out;
}

// Separate from the template because a void task has no result to keep in a variable.
void awaitCloudVoid(QCoro::Task<> task, QString* error = nullptr) {
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (const CloudError& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
        }
    }());
}

} // namespace

class TestFirestoreRestStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        // Also sets the id counter back to 0, so the first added document is gen1 in whichever
        // test adds it.
        firestore = MiniFirestore{};
        server = std::make_unique<LocalHttpServer>();
        server->handler = [this](const LocalHttpServer::Request& r) { return firestore.answer(r); };
        // The slash added to the base address checks how the client joins it to the path: the fake
        // compares the prefix exactly, so a doubled slash would not match.
        store = std::make_shared<FirestoreRestStore>(FirebaseOptions{server->baseUrl() + "/",
                                                                     QStringLiteral("demo"),
                                                                     QStringLiteral("api-key")},
                                                     platformHttpTransport());
    }

    void typedValuesRoundTrip() {
        const QDateTime moment =
            QDateTime::fromString(QStringLiteral("2024-05-01T12:30:45.123Z"), Qt::ISODateWithMs);
        // The big number is 2^53 + 1, the first whole number a double cannot hold.
        const rec::Json data = {
            {"name", "Quán Ngon"},
            {"id", 12},
            {"big", 9007199254740993LL},
            {"price", 150000.0},
            {"open", true},
            {"logo", nullptr},
            {"tags", {"a", 1, false}},
            {"nested", {{"x", {{"y", 2.5}}}}},
            {"at", cloudTimestamp(moment)},
        };
        const QString id = awaitCloud(store->add(QStringLiteral("restaurants"), data));
        QCOMPARE(id, QStringLiteral("gen1"));

        // Reads what arrived at the server, so an encoding mistake that decoding would undo still
        // shows. Integers travel as text ("12"), doubles as numbers.
        const rec::Json& sent = firestore.fields[QStringLiteral("restaurants/gen1")];
        QCOMPARE(sent["id"], (rec::Json{{"integerValue", "12"}}));
        QCOMPARE(sent["price"], (rec::Json{{"doubleValue", 150000.0}}));
        QCOMPARE(sent["logo"], (rec::Json{{"nullValue", nullptr}}));
        QCOMPARE(sent["at"], (rec::Json{{"timestampValue", "2024-05-01T12:30:45.123Z"}}));
        QVERIFY(sent["nested"].contains("mapValue"));
        QVERIFY(sent["tags"].contains("arrayValue"));

        const auto read = awaitCloud(store->get(QStringLiteral("restaurants/gen1")));
        QVERIFY(read);
        QCOMPARE(read->id, QStringLiteral("gen1"));
        QCOMPARE(read->path, QStringLiteral("restaurants/gen1"));
        QCOMPARE(read->data, data);
        // 150000.0 has no fraction and may compare equal to an integer, so its type is checked on
        // its own.
        QVERIFY(read->data["price"].is_number_float());
        QCOMPARE(cloudTimestampOf(read->data["at"]), moment);
    }

    void setReplacesAndCollectionsArePaged() {
        for (int i = 1; i <= 5; ++i)
            awaitCloudVoid(
                store->set(QStringLiteral("devices/d%1").arg(i), {{"id", "d"}, {"value", i}}));
        // Writes d2 a second time; the listing must show only these values and still count five
        // documents.
        awaitCloudVoid(store->set(QStringLiteral("devices/d2"), {{"id", "-1"}, {"value", 20}}));
        awaitCloudVoid(store->set(QStringLiteral("devices/d2/sub/x"), {{"deep", true}}));
        const auto documents = awaitCloud(store->documents(QStringLiteral("devices")));
        QCOMPARE(documents.size(), 5);
        QCOMPARE(documents[1].id, QStringLiteral("d2"));
        QCOMPARE(documents[1].data, (rec::Json{{"id", "-1"}, {"value", 20}}));
        QCOMPARE(server->requests.last().method, QByteArray("GET"));
    }

    void missingDocumentIsNothingAndErrorsThrow() {
        QVERIFY(!awaitCloud(store->get(QStringLiteral("app/update"))));
        QVERIFY(awaitCloud(store->documents(QStringLiteral("empty"))).isEmpty());

        FirestoreRestStore noKey({server->baseUrl(), QStringLiteral("demo"), QString()},
                                 platformHttpTransport());
        QString error;
        awaitCloud(noKey.documents(QStringLiteral("configs")), &error);
        QVERIFY2(error.contains(QLatin1String("Missing key")), qPrintable(error));

        // Put straight into the fake: an unknown value type must end in a CloudError, not in a
        // document with a field left out.
        firestore.fields[QStringLiteral("bad/one")] = rec::Json{{"x", {{"unknownValue", 1}}}};
        error.clear();
        awaitCloud(store->get(QStringLiteral("bad/one")), &error);
        QVERIFY(!error.isEmpty());
    }

    void uninitialisedCloudFailsCleanly() {
        // cloudStore() can still be called with no store set; the failure comes out of the awaited
        // task.
        setCloudStore(nullptr);
        QString error;
        awaitCloud(cloudStore().documents(QStringLiteral("configs")), &error);
        QCOMPARE(error, QStringLiteral("Cloud services are not initialised"));
        initializeCloudServices(QStringLiteral("Zadirav Ave"), std::nullopt);
        error.clear();
        awaitCloud(cloudStore().get(QStringLiteral("app/update")), &error);
        QVERIFY(!error.isEmpty());
    }

    void watchReportsChangesByPolling() {
        // Shared by all watches, so the test shortens it for speed and sets three seconds again at
        // its end.
        CloudWatch::pollInterval = 20ms;
        awaitCloudVoid(store->set(QStringLiteral("app/update"), {{"version", "V1.2.0"}}));
        QObject owner;
        CloudWatch* watch = store->watchDocument(QStringLiteral("app/update"), &owner);
        QList<QList<CloudDocument>> seen;
        connect(watch, &CloudWatch::snapshot, this,
                [&](const QList<CloudDocument>& docs) { seen << docs; });
        // The first snapshot comes without any change and carries the document as it stands.
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen[0][0].data["version"], "V1.2.0");
        awaitCloudVoid(store->set(QStringLiteral("app/update"), {{"version", "V1.3.0"}}));
        // A poll that reported the unchanged document again could put V1.2.0 at index 1 and fail
        // the check below.
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen[1][0].data["version"], "V1.3.0");
        CloudWatch::pollInterval = std::chrono::seconds(3);
    }

private:
    // Declared before the server, so it is destroyed after the server whose handler uses it.
    MiniFirestore firestore;
    std::unique_ptr<LocalHttpServer> server;
    std::shared_ptr<FirestoreRestStore> store;
};

ZADIRAV_TEST_GUILESS_MAIN(TestFirestoreRestStore)

} // namespace test_firestore_rest_store

#include "test_firestore_rest_store.moc"
