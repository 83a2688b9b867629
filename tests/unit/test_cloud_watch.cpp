#include "core/services/cloud_store.h"
#include "fake_cloud.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QtTest>

namespace test_cloud_watch {

using namespace std::chrono_literals;

// Opens once: every read waiting on it then goes on.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// A cloud whose reads wait for the gate while it is closed, and that says when it is destroyed.
class GatedCloud : public FakeCloud {
public:
    explicit GatedCloud(std::shared_ptr<bool> destroyed)
        : m_destroyed(std::move(destroyed)) {}
    ~GatedCloud() override { *m_destroyed = true; }

    Gate gate;
    bool closed = false;
    int reads = 0;

    QCoro::Task<QList<CloudDocument>> documents(QString collectionPath) override {
        ++reads;
        if (closed)
            co_await qCoro(&gate, &Gate::opened);
        co_return collection(collectionPath);
    }

private:
    std::shared_ptr<bool> m_destroyed;
};

// A watch never outlives what it polls: the store it was made from may be replaced or
// destroyed between polls or during one, and the watch stops instead of reading freed memory.
class TestCloudWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        CloudWatch::pollInterval = 10ms;
    }
    void cleanupTestCase() {
        setCloudStore(nullptr);
        CloudWatch::pollInterval = 3s;
    }

    void storeReplacedBetweenPollsStopsTheWatch() {
        auto destroyed = std::make_shared<bool>(false);
        auto cloud = std::make_shared<GatedCloud>(destroyed);
        cloud->put(QStringLiteral("configs/1"), rec::Json{{"name", "A"}});
        setCloudStore(cloud);
        QObject owner;
        CloudWatch* watch = cloudStore().watchCollection(QStringLiteral("configs"), &owner);
        QSignalSpy snapshots(watch, &CloudWatch::snapshot);
        QTRY_COMPARE(snapshots.size(), 1);

        // As a test backend does: the installed store swapped, the old one's last owner gone.
        cloud.reset();
        setCloudStore(std::make_shared<FakeCloud>());
        QVERIFY(*destroyed);
        QTRY_VERIFY(!watch->active());
        QCOMPARE(snapshots.size(), 1);
    }

    void storeDroppedDuringAPollLivesUntilItEnds() {
        auto destroyed = std::make_shared<bool>(false);
        auto cloud = std::make_shared<GatedCloud>(destroyed);
        cloud->closed = true;
        cloud->put(QStringLiteral("configs/1"), rec::Json{{"name", "A"}});
        QObject owner;
        CloudWatch* watch = cloud->watchCollection(QStringLiteral("configs"), &owner);
        QSignalSpy snapshots(watch, &CloudWatch::snapshot);
        QTRY_COMPARE(cloud->reads, 1);

        // Every owner but the poll in flight lets go.
        Gate* gate = &cloud->gate;
        std::weak_ptr<GatedCloud> alive = cloud;
        cloud.reset();
        QVERIFY(!*destroyed);
        emit gate->opened();

        QTRY_VERIFY(*destroyed);
        QVERIFY(alive.expired());
        QCOMPARE(snapshots.size(), 1);
        QTRY_VERIFY(!watch->active());
    }

    void watchDestroyedDuringAPollEndsQuietly() {
        auto destroyed = std::make_shared<bool>(false);
        auto cloud = std::make_shared<GatedCloud>(destroyed);
        cloud->closed = true;
        auto owner = std::make_unique<QObject>();
        CloudWatch* watch = cloud->watchCollection(QStringLiteral("configs"), owner.get());
        QSignalSpy snapshots(watch, &CloudWatch::snapshot);
        QTRY_COMPARE(cloud->reads, 1);
        owner.reset();
        emit cloud->gate.opened();
        // The ended poll lets go of the store: the test's hold is then the last one.
        cloud.reset();
        QTRY_VERIFY(*destroyed);
        QCOMPARE(snapshots.size(), 0);
    }
};

ZADIRAV_TEST_GUILESS_MAIN(TestCloudWatch)

} // namespace test_cloud_watch

#include "test_cloud_watch.moc"
