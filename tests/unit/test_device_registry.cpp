/*
 * Checks how a tablet gets its number from the devices collection in the cloud, how that number
 * and the network details are shown, and when a restaurant document is written. The document
 * devices/current holds the last number given out, and a device is recognised by the push token
 * stored in its own entry. Tests prepare fake cloud, push and network objects, run the check, then
 * compare the local number with the recorded cloud writes. The fakes and the Android flag are
 * global state, set up again before each test.
 */
#include "await.h"
#include "base/models/device_remote_model.h"
#include "base/state/registry.h"
#include "core/network/app_helper.h"
#include "core/services/device_provider.h"
#include "core/services/firestore_service.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fake_push.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QUuid>
#include <QtTest>

namespace test_device_registry {

namespace {

// Builds both kinds of document used here: a device entry with its token, and the counter, which
// has id "-1" and no token.
rec::Json entry(const QString& id, int value, std::optional<QString> token) {
    return rec::encode(DeviceRemoteModel{id, value, std::move(token)});
}

// Refreshes the provider first, so the texts reflect what the test has just changed and not an
// earlier result. The lambda's captures stay valid because waitFor blocks within the same full
// expression that holds the closure.
QStringList deviceTexts() {
    auto& provider = deviceProvider();
    provider.refresh();
    QStringList out;
    QCoro::waitFor([&]() -> QCoro::Task<> { out = co_await provider.future(); }());
    return out;
}

} // namespace

class TestDeviceRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestEnvironment(); }

    void init() {
        resetDevice();
        // The registry is used only on Android, so the flag has to be on for the check to do its
        // work; cleanup() turns it off again.
        isAndroid = true;
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        push = std::make_shared<FakePush>();
        push->token = QStringLiteral("tok-A");
        setPushMessaging(push);
        network = std::make_shared<FakeNetworkInfo>();
        setNetworkInfo(network);
    }
    void cleanup() { isAndroid = false; }
    void cleanupTestCase() {
        setCloudStore(nullptr);
        setPushMessaging(nullptr);
        setNetworkInfo(nullptr);
    }

    // An entry with another device's token is no substitute for the counter. Without
    // devices/current no number can be given out, so nothing is written or stored and the text
    // stays at its fallback.
    void withoutCounterNothingChanges() {
        cloud->put(QStringLiteral("devices/x"),
                   entry(QStringLiteral("x"), 3, QStringLiteral("tok-B")));
        await(FirestoreService::checkDevices());
        QVERIFY(cloud->writes.isEmpty());
        QCOMPARE(localStorageProvider().getDeviceId(), std::nullopt);
        QCOMPARE(deviceTexts().value(0), QStringLiteral("Không xác định"));
    }

    // With the counter at 7 the tablet becomes number 8: the counter is raised to 8, and a second
    // document appears with the same number, the tablet's token and a time-based UUID as its id.
    void newTabletTakesTheNextNumber() {
        cloud->put(QStringLiteral("devices/current"), entry(QStringLiteral("-1"), 7, std::nullopt));
        await(FirestoreService::checkDevices());
        QCOMPARE(localStorageProvider().getDeviceId(), 8);
        QCOMPARE(cloud->at(QStringLiteral("devices/current")),
                 entry(QStringLiteral("-1"), 8, std::nullopt));
        const auto devices = cloud->collection(QStringLiteral("devices"));
        QCOMPARE(devices.size(), 2);
        const CloudDocument& mine = devices[1];
        QCOMPARE(QUuid::fromString(mine.id).version(), QUuid::Time);
        QCOMPARE(mine.data, entry(mine.id, 8, QStringLiteral("tok-A")));
        QCOMPARE(deviceTexts().value(0), QStringLiteral("8"));

        // Known from now on: a second tap changes nothing.
        cloud->writes.clear();
        // The entry written by the first run carries tok-A, so this run finds it and takes no
        // further number.
        await(FirestoreService::checkDevices());
        QCOMPARE(cloud->writes, QList<QString>{});
        QCOMPARE(localStorageProvider().getDeviceId(), 8);
    }

    void registryValueWins_data() {
        QTest::addColumn<std::optional<int>>("stored");
        QTest::newRow("stored number differs") << std::optional<int>(2);
        QTest::newRow("device data cleared") << std::optional<int>();
    }
    // The entry holding tok-A says 5, and that replaces a local 2 as well as a missing local
    // number. The counter at 9 plays no part, because a known device needs no new number and
    // causes no write.
    void registryValueWins() {
        QFETCH(std::optional<int>, stored);
        cloud->put(QStringLiteral("devices/current"), entry(QStringLiteral("-1"), 9, std::nullopt));
        cloud->put(QStringLiteral("devices/u1"),
                   entry(QStringLiteral("u1"), 5, QStringLiteral("tok-A")));
        if (stored)
            localStorageProvider().setDeviceId(*stored);
        await(FirestoreService::checkDevices());
        QCOMPARE(localStorageProvider().getDeviceId(), 5);
        QVERIFY(cloud->writes.isEmpty());
    }

    // Each row puts one obstacle in the way while the counter is present, so an empty write list
    // can be put down to that obstacle.
    void stopsQuietly_data() {
        QTest::addColumn<bool>("noToken");
        QTest::addColumn<bool>("badEntry");
        QTest::addColumn<bool>("failing");
        QTest::newRow("no registration token") << true << false << false;
        QTest::newRow("entry that does not fit") << false << true << false;
        QTest::newRow("cloud unavailable") << false << false << true;
    }
    void stopsQuietly() {
        QFETCH(bool, noToken);
        QFETCH(bool, badEntry);
        QFETCH(bool, failing);
        cloud->put(QStringLiteral("devices/current"), entry(QStringLiteral("-1"), 1, std::nullopt));
        // The value is text where a number belongs. One entry that cannot be read stops the whole
        // check, even though it belongs to another device.
        if (badEntry)
            cloud->put(QStringLiteral("devices/bad"), rec::Json{{"id", "bad"}, {"value", "one"}});
        if (noToken)
            push->token.reset();
        // Switched on after the documents are in place, so the failure meets the check itself and
        // not the preparation.
        cloud->failing = failing;
        await(FirestoreService::checkDevices());
        QVERIFY(cloud->writes.isEmpty());
        QCOMPARE(localStorageProvider().getDeviceId(), std::nullopt);
    }

    void offAndroidTheRegistryIsNotTouched() {
        // Overrides what init() set. The counter is there and a token is available, so the
        // platform is what keeps the registry untouched.
        isAndroid = false;
        cloud->put(QStringLiteral("devices/current"), entry(QStringLiteral("-1"), 1, std::nullopt));
        await(FirestoreService::checkDevices());
        QVERIFY(cloud->writes.isEmpty());
        QCOMPARE(localStorageProvider().getDeviceId(), std::nullopt);
    }

    // The order of the texts is fixed: device number, IP address, network name. Each one falls
    // back separately to the same "unknown" wording.
    void deviceInformationTexts() {
        QCOMPARE(deviceTexts(),
                 (QStringList{QStringLiteral("Không xác định"), QStringLiteral("Không xác định"),
                              QStringLiteral("Không xác định")}));
        localStorageProvider().setDeviceId(3);
        network->ip = QStringLiteral("192.168.1.20");
        network->name = QStringLiteral("Quan-WiFi");
        QCOMPARE(deviceTexts(), (QStringList{QStringLiteral("3"), QStringLiteral("192.168.1.20"),
                                             QStringLiteral("Quan-WiFi")}));
    }

    void existingRestaurantIsNotRewritten() {
        RestaurantModel restaurant;
        restaurant.id = 4;
        restaurant.name = QStringLiteral("New name");
        cloud->put(QStringLiteral("restaurants/4"),
                   rec::Json{{"id", 4}, {"logo", nullptr}, {"name", "Old"}});
        // The document for id 4 exists with the name "Old", so the differing new name must not
        // cause a write.
        await(FirestoreService::checkRestaurant(restaurant));
        QVERIFY(cloud->writes.isEmpty());
        // Having no restaurant is recorded too: the missing id becomes the word null in the path,
        // and the fields are stored as null.
        await(FirestoreService::checkRestaurant(std::nullopt));
        QCOMPARE(cloud->at(QStringLiteral("restaurants/null")),
                 (rec::Json{{"id", nullptr}, {"logo", nullptr}, {"name", nullptr}}));
    }

private:
    // Ownership is shared with the globals, so a test can still change a fake, or read its writes,
    // after handing it over.
    std::shared_ptr<FakeCloud> cloud;
    std::shared_ptr<FakePush> push;
    std::shared_ptr<FakeNetworkInfo> network;
};

ZADIRAV_TEST_GUILESS_MAIN(TestDeviceRegistry)

} // namespace test_device_registry

#include "test_device_registry.moc"
