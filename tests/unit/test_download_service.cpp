/*
 * Runs the Qt download service against a local HTTP server and inspects both the tasks it reports
 * and the files it leaves in a temporary folder. A test sets how the server answers, enqueues a
 * URL and gets back a task id, or nothing if the request is refused at once. It then polls the
 * task list until the expected status appears, because the transfer goes on after enqueue() has
 * returned. The folder is shared by the tests and emptied after each one.
 */
#include "core/services/qt_download_service.h"
#include "local_http_server.h"
#include "test_registry.h"
#include "test_setup.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace test_download_service {

using namespace std::chrono_literals;

namespace {

// A loopback port with nothing listening on it.
quint16 closedLoopbackPort() {
    // Port 0 lets the system pick a free port. The probe stops listening when it is destroyed on
    // return, which leaves a port number that was valid a moment ago and now refuses connections.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// The Qt download service against a local server: whole files arrive under their name, and
// nothing is left under it by a download that fails part way.
class TestDownloadService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareTestEnvironment(); }
    void init() { QVERIFY(folder.isValid()); }
    // Runs after every data row too, so the checks for an empty folder are not disturbed by files
    // of an earlier row. The same path is created again because the tests keep using it.
    void cleanup() {
        QDir dir(folder.path());
        dir.removeRecursively();
        QDir().mkpath(folder.path());
    }

    void downloadsTheWholeFile() {
        LocalHttpServer server;
        // 102400 bytes of one letter, a size that can be checked against the task's byte total as
        // well as the file.
        const QByteArray body(100 * 1024, 'k');
        server.handler = [&](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{200, body};
        };
        QtDownloadService service;
        QList<int> progress;
        QList<QThread*> threads;
        // Guards both lists: the callback appends from another thread while the test thread reads
        // them further down.
        QMutex mutex;
        service.registerCallback([&](const QString&, DownloadTaskStatus, int percent) {
            QMutexLocker lock(&mutex);
            progress << percent;
            threads << QThread::currentThread();
        });
        const auto id =
            QCoro::waitFor(service.enqueue(server.baseUrl() + QStringLiteral("/app.apk"),
                                           folder.path(), QStringLiteral("app.apk")));
        QVERIFY(id);
        // The id only shows that the task was accepted, so completion has to be waited for.
        QTRY_COMPARE(status(service, *id), DownloadTaskStatus::complete);
        QFile file(folder.filePath(QStringLiteral("app.apk")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
        // The finished file must be the single one listed; a partial file left under another
        // visible name would show up here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"app.apk"});
        const DownloadTask task = QCoro::waitFor(service.loadTasks()).value(0);
        QCOMPARE(task.progress, 100);
        QCOMPARE(task.totalBytes, qint64(body.size()));
        // Completion does not prove that the callback has stopped touching the lists, so they are
        // read under the lock.
        QMutexLocker lock(&mutex);
        QCOMPARE(progress.last(), 100);
        // The callback runs on the service's own thread.
        QVERIFY(!threads.contains(QThread::currentThread()));
    }

    void failedDownloadsLeaveNoFile_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<qsizetype>("announced");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("not found") << 404 << qsizetype(-1) << true;
        // The server announces 4096 bytes but has a body of 1000, so the transfer ends 3096 bytes
        // short despite status 200. Success therefore cannot be judged by the status alone.
        QTest::newRow("cut off mid-file") << 200 << qsizetype(4096) << true;
        QTest::newRow("unreachable") << 200 << qsizetype(-1) << false;
    }
    void failedDownloadsLeaveNoFile() {
        QFETCH(int, httpStatus);
        QFETCH(qsizetype, announced);
        QFETCH(bool, reachable);
        LocalHttpServer server;
        server.handler = [&](const LocalHttpServer::Request&) {
            return LocalHttpServer::Response{httpStatus, QByteArray(1000, 'p'), announced};
        };
        const QString base = reachable
                                 ? server.baseUrl()
                                 : QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort());
        QtDownloadService service;
        const auto id = QCoro::waitFor(service.enqueue(base + QStringLiteral("/app.apk"),
                                                       folder.path(), QStringLiteral("app.apk")));
        QVERIFY(id);
        QTRY_COMPARE(status(service, *id), DownloadTaskStatus::failed);
        // Hidden files are included, so a partial download kept under a dotted name would be
        // noticed as well.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // These are turned down before a transfer starts. The dir column is appended to the temporary
    // folder, so an empty value means the folder itself and "/missing" a subfolder that does not
    // exist.
    void refusesWhatCannotBeDownloaded_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::newRow("not http") << "file:///etc/passwd"
                                  << ""
                                  << "app.apk";
        QTest::newRow("no address") << ""
                                    << ""
                                    << "app.apk";
        QTest::newRow("missing folder") << "http://127.0.0.1:9/a"
                                        << "/missing"
                                        << "app.apk";
        // A name with "../" would put the file outside the chosen folder, so it is refused and not
        // shortened to its last part.
        QTest::newRow("name with a path") << "http://127.0.0.1:9/a"
                                          << ""
                                          << "../app.apk";
    }
    void refusesWhatCannotBeDownloaded() {
        QFETCH(QString, url);
        QFETCH(QString, dir);
        QFETCH(QString, name);
        QtDownloadService service;
        const auto id = QCoro::waitFor(service.enqueue(url, folder.path() + dir, name));
        QCOMPARE(id, std::nullopt);
        // A refusal leaves no trace in the task list, not even a failed task.
        QVERIFY(QCoro::waitFor(service.loadTasks()).isEmpty());
    }

    void cancelAndRemoveStopTheTransfer() {
        LocalHttpServer server;
        server.silent = true; // the request hangs
        QtDownloadService service;
        const QString url = server.baseUrl() + QStringLiteral("/app.apk");
        const auto first = QCoro::waitFor(service.enqueue(url, folder.path(), QStringLiteral("a")));
        const auto second =
            QCoro::waitFor(service.enqueue(url, folder.path(), QStringLiteral("b")));
        QVERIFY(first && second);
        // Waits until both requests have reached the server, so removing and cancelling act on
        // transfers that are really under way.
        QTRY_COMPARE(server.requests.size(), 2);
        // The two calls differ in what remains: remove() drops the first task from the list,
        // taking it from 2 to 1, while cancelAll() keeps the second one and marks it canceled.
        QCoro::waitFor(service.remove(*first));
        QTRY_COMPARE(QCoro::waitFor(service.loadTasks()).size(), 1);
        QCoro::waitFor(service.cancelAll());
        QTRY_COMPARE(status(service, *second), DownloadTaskStatus::canceled);
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

private:
    // Asks for a fresh task list on each call, which lets the QTRY checks poll it. An unknown id
    // gives undefined, which matches none of the awaited states, so polling simply continues.
    static DownloadTaskStatus status(QtDownloadService& service, const QString& id) {
        for (const DownloadTask& task : QCoro::waitFor(service.loadTasks()))
            if (task.taskId == id)
                return task.status;
        return DownloadTaskStatus::undefined;
    }

    // Created once with the test object; QTemporaryDir deletes the folder when that object is
    // destroyed.
    QTemporaryDir folder;
};

ZADIRAV_TEST_MAIN(TestDownloadService)

} // namespace test_download_service

#include "test_download_service.moc"
