/*
 * Runs the app update path against fakes. A release document is put in the cloud store, the
 * providers decode it and compare versions, the view model shows the outcome and starts the
 * download, and the notifier empties a folder, enqueues a task and opens the finished file. init()
 * installs new fakes before each test, and cleanup() clears the registry in which the shared state
 * lives. Results arrive asynchronously, so tests wait with the QTRY macros, which keep the event
 * loop running. The last tests cover the named ports that bring download callbacks from the
 * service's thread to the screen.
 */
#include "await.h"
#include "base/models/app_update_model.h"
#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/network/app_helper.h"
#include "core/services/cloud_store.h"
#include "core/services/message_ports.h"
#include "fake_cloud.h"
#include "fake_dialog_service.h"
#include "fake_download.h"
#include "fake_push.h"
#include "task_outcome.h"
#include "test_registry.h"
#include "test_setup.h"
#include "ui/pages/update_app/app_check_update.h"
#include "ui/pages/update_app/update_app_notifier.h"
#include "ui/pages/update_app/update_app_providers.h"
#include "ui/pages/update_app/update_app_view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

namespace test_app_update {

using namespace std::chrono_literals;

namespace {

// Builds a valid release that tests then spoil one field at a time. The time has to go through
// cloudTimestamp(), because fromCloud() refuses a plain ISO text there.
rec::Json release(const rec::Json& version) {
    return {{"version", version},
            {"note", "Sửa lỗi in"},
            {"apk_link", "http://127.0.0.1:9/app.apk"},
            {"time_release", cloudTimestamp(QDateTime(QDate(2024, 5, 1), QTime(5, 30), Qt::UTC))}};
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
// carries on without the file. The QFile closes as it goes out of scope, so the full size is on
// disk once the call returns.
void writeFile(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

} // namespace

// The published release read from the cloud store, the download of its installer and the
// prompt that offers it.
class TestAppUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareTestEnvironment();
        // Both intervals are static, so setting them once shortens the polling for the whole run.
        // At 10 ms a change made in a fake is noticed long before the five seconds a QTRY macro
        // waits by default.
        CloudWatch::pollInterval = 10ms;
        UpdateAppViewModel::pollInterval = 10ms;
    }

    void init() {
        resetDevice();
        // The prompt appears on Android alone, so that is the default here; the "not android" row
        // overrides it.
        isAndroid = true;
        updateAccepted = false;
        // Qt Test calls init() before each data row as well, so every row starts with no recorded
        // requests, tasks or opened files.
        cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        downloads = std::make_shared<FakeDownloadService>();
        setDownloadService(downloads);
        opener = std::make_shared<FakeOpener>();
        setExternalOpener(opener);
        setNetworkInfo(std::make_shared<FakeNetworkInfo>());
        QVERIFY(temp.isValid());
        // The directory is the same for the whole run. Files written by one test are still there
        // in the next unless the code under test removes them.
        UpdateAppNotifier::temporaryDirectory = temp.path();
    }
    void cleanup() {
        // Shared state such as the notifier outlives the screens that use it. Without this, a
        // download left unfinished by one test would still count as running in the next.
        Registry::instance().clear();
        isAndroid = false;
        updateAccepted = false;
        UpdateAppNotifier::temporaryDirectory.clear();
    }
    void cleanupTestCase() {
        setCloudStore(nullptr);
        setDownloadService(nullptr);
        setExternalOpener(nullptr);
        setNetworkInfo(nullptr);
    }

    void recordReadsTheCloudTimestamp() {
        const AppUpdateModel model = AppUpdateModel::fromCloud(release("V1.3.0"));
        QCOMPARE(model.version, QStringLiteral("V1.3.0"));
        QCOMPARE(model.apkLink, QStringLiteral("http://127.0.0.1:9/app.apk"));
        QCOMPARE(model.timeRelease.dateTime.toUTC(),
                 QDateTime(QDate(2024, 5, 1), QTime(5, 30), Qt::UTC));
        // Its own JSON carries ISO text and reads back the same.
        QCOMPARE(rec::fromJson<AppUpdateModel>(rec::encode(model)), model);
    }

    void recordRejectsBadDocuments_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("replacement"); // JSON; empty removes the key
        QTest::newRow("version missing") << "version"
                                         << "";
        QTest::newRow("version a number") << "version"
                                          << "120";
        QTest::newRow("note null") << "note"
                                   << "null";
        QTest::newRow("link missing") << "apk_link"
                                      << "";
        // The same ISO text is fine in the record's own JSON, but the cloud form has to be a cloud
        // timestamp.
        QTest::newRow("time as text") << "time_release"
                                      << "\"2024-05-01T05:30:00Z\"";
        QTest::newRow("time missing") << "time_release"
                                      << "";
    }
    void recordRejectsBadDocuments() {
        QFETCH(QString, key);
        QFETCH(QString, replacement);
        rec::Json data = release("V1.3.0");
        // The replacement is parsed as JSON rather than stored as a string: 120 becomes a number
        // and null a JSON null, which is why the time row carries its own quotes.
        if (replacement.isEmpty())
            data.erase(key.toStdString());
        else
            data[key.toStdString()] = rec::Json::parse(replacement.toStdString());
        QVERIFY_THROWS_EXCEPTION(rec::DecodeError, AppUpdateModel::fromCloud(data));
    }

    // Versions are compared for equality only, without order or case folding. Against the running
    // V1.2.0 the older V1.1.9 is offered as new, and so is v1.2.0.
    void anyOtherVersionCountsAsNew_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("view");
        QTest::newRow("same") << "V1.2.0" << false << int(UpdateAppViewModel::UpToDate);
        QTest::newRow("newer") << "V1.3.0" << true << int(UpdateAppViewModel::NewVersion);
        QTest::newRow("older") << "V1.1.9" << true << int(UpdateAppViewModel::NewVersion);
        QTest::newRow("other case") << "v1.2.0" << true << int(UpdateAppViewModel::NewVersion);
    }
    void anyOtherVersionCountsAsNew() {
        QFETCH(QString, version);
        QFETCH(bool, available);
        QFETCH(int, view);
        cloud->put(QStringLiteral("app/update"), release(version.toStdString()));
        UpdateAppViewModel screen;
        QTRY_VERIFY(!appUpdateProvider().isLoading());
        QCOMPARE(int(screen.view()), view);
        // Availability is a provider of its own and may settle later than the release, so it gets
        // its own wait before the value is dereferenced.
        QTRY_VERIFY(checkUpdateAppProvider().hasData());
        QCOMPARE(*checkUpdateAppProvider().value(), available);
    }

    void missingOrBadDocumentShowsTheErrorView_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("missing") << false << false;
        QTest::newRow("bad field") << true << false;
        QTest::newRow("store fails") << true << true;
    }
    // The causes differ but must end alike: the error view, and false for availability, so that no
    // update is offered. The second half shows that this state is not final, since retry() reads
    // again and both results follow.
    void missingOrBadDocumentShowsTheErrorView() {
        QFETCH(bool, present);
        QFETCH(bool, storeFails);
        if (present) {
            rec::Json data = release("V1.3.0");
            // A number where text is expected makes the whole document unreadable, not just its
            // note.
            data["note"] = 5;
            cloud->put(QStringLiteral("app/update"), data);
        }
        cloud->failing = storeFails;
        UpdateAppViewModel screen;
        QTRY_COMPARE(screen.view(), UpdateAppViewModel::Error);
        QCOMPARE(*checkUpdateAppProvider().value(), false);

        // Retry after the document is repaired reads it.
        cloud->failing = false;
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        screen.retry();
        QTRY_COMPARE(screen.view(), UpdateAppViewModel::NewVersion);
        // The screen shows local time: at UTC+7 the release of 05:30 UTC reads 01/05/2024
        // 12:30:00. The expectation is converted the same way, so it holds in any time zone.
        QCOMPARE(screen.releaseTime(), QDateTime(QDate(2024, 5, 1), QTime(5, 30), Qt::UTC)
                                           .toLocalTime()
                                           .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        QTRY_COMPARE(*checkUpdateAppProvider().value(), true);
    }

    void progressIsClamped_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("below") << -5 << "0.0%";
        QTest::newRow("inside") << 45 << "45.0%";
        QTest::newRow("above") << 120 << "100.0%";
    }
    // The percent is limited to 0 through 100 and shown with one decimal: -5 gives "0.0%", 45
    // gives "45.0%" and 120 gives "100.0%".
    void progressIsClamped() {
        QFETCH(int, percent);
        QFETCH(QString, text);
        UpdateAppNotifier& notifier = updateAppProvider();
        notifier.changeProcess(percent);
        QCOMPARE(notifier.progressText(), text);
        QVERIFY(notifier.downloadProgress() >= 0.0 && notifier.downloadProgress() <= 100.0);
    }

    // The folder holds a file and a subfolder, because deleting plain files alone would not empty
    // it. The two old tasks have ended differently, one complete and one failed, and both must go.
    void updateEmptiesTheFolderAndRemovesOldTasks() {
        const QString folder = temp.path() + QStringLiteral("/update_app");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/left")));
        writeFile(folder + QStringLiteral("/old.apk"), 10);
        downloads->tasks = {{QStringLiteral("old-1"), DownloadTaskStatus::complete, 100},
                            {QStringLiteral("old-2"), DownloadTaskStatus::failed, 3}};
        downloads->nextTaskId = QStringLiteral("new");

        UpdateAppNotifier& notifier = updateAppProvider();
        // runTask() keeps either the value or the failure of the call. True says that the download
        // was started, not that it has finished.
        const auto outcome =
            runTask([&] { return notifier.onUpdateApp(QStringLiteral("http://x/a.apk")); });
        QCOMPARE(outcome.value, std::optional(true));
        QCOMPARE(downloads->removed, (QStringList{"old-1", "old-2"}));
        QVERIFY(QDir(folder).isEmpty());
        QCOMPARE(downloads->enqueued.size(), 1);
        QCOMPARE(downloads->enqueued[0].url, QStringLiteral("http://x/a.apk"));
        QCOMPARE(downloads->enqueued[0].savedDir, folder);
        QCOMPARE(downloads->enqueued[0].fileName, AppConfig::updateFileName);
        // Straight after the start the state is downloading, at 0.0 percent, with the target
        // folder and the id given by the service.
        QCOMPARE(notifier.state(), (UpdateAppState{true, 0.0, folder, QStringLiteral("new")}));
    }

    void failedStartGivesTheButtonBack_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("service refuses") << true;
        QTest::newRow("folder cannot be created") << false;
    }
    // A start that fails must leave nothing half running: one message, one log record, no polling,
    // and a notifier that no longer counts as downloading, so the user can try again.
    void failedStartGivesTheButtonBack() {
        QFETCH(bool, refused);
        if (refused) {
            // Without a next id the fake hands out no task, which is how it refuses.
            downloads->nextTaskId.reset();
        } else {
            // A file where the temporary directory should be.
            const QString blocker = temp.path() + QStringLiteral("/file");
            writeFile(blocker, 1);
            // No folder can be created beneath a plain file, so the start fails before it reaches
            // the service.
            UpdateAppNotifier::temporaryDirectory = blocker;
        }
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        // Declared before the screen and therefore destroyed after it, so the screen can report to
        // it for as long as it lives.
        FakeDialogService dialogs;
        UpdateAppViewModel screen;
        QTRY_COMPARE(screen.view(), UpdateAppViewModel::NewVersion);
        screen.startUpdate();
        QTRY_COMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].message, QStringLiteral("Cập nhật lỗi, vui lòng thử lại"));
        QVERIFY(!updateAppProvider().isDownloading());
        QVERIFY(!screen.polling());
        // The two rows break the start at different points. A refused request was still made and
        // recorded, giving 1; with no folder nothing is asked of the service, giving 0.
        QCOMPARE(downloads->enqueued.size(), refused ? 1 : 0);
        // Logged under "UpdateApp".
        QTRY_COMPARE(cloud->collection(QStringLiteral("restaurants/null/logs")).size(), 1);
        // The null takes the place of the restaurant id in the path, since this test stores no
        // login.
        QCOMPARE(cloud->collection(QStringLiteral("restaurants/null/logs"))[0].data["action"],
                 "UpdateApp");
        QVERIFY(opener->openedFiles.isEmpty());
    }

    // A polling step by the status the service reports.
    void pollingFollowsTheTask_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("fileSize"); // -1: no file
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("failed");
        QTest::newRow("running") << int(DownloadTaskStatus::running) << qint64(-1) << qint64(-1)
                                 << false << false;
        QTest::newRow("complete in full")
            << int(DownloadTaskStatus::complete) << qint64(2048) << qint64(2048) << true << false;
        QTest::newRow("complete, size not announced")
            << int(DownloadTaskStatus::complete) << qint64(2048) << qint64(-1) << true << false;
        QTest::newRow("complete but cut off")
            << int(DownloadTaskStatus::complete) << qint64(1000) << qint64(2048) << false << true;
        QTest::newRow("complete without file")
            << int(DownloadTaskStatus::complete) << qint64(-1) << qint64(-1) << false << true;
        QTest::newRow("failed") << int(DownloadTaskStatus::failed) << qint64(-1) << qint64(-1)
                                << false << true;
    }
    // A complete task counts as a success only if its file exists and, where a size was announced,
    // has that size. 2048 of 2048 bytes is opened and 1000 of 2048 is a failure; an announced -1
    // means the size is unknown, so the file's existence is enough.
    void pollingFollowsTheTask() {
        QFETCH(int, status);
        QFETCH(qint64, fileSize);
        QFETCH(qint64, announced);
        QFETCH(bool, opened);
        QFETCH(bool, failed);
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        FakeDialogService dialogs;
        UpdateAppViewModel screen;
        QTRY_COMPARE(screen.view(), UpdateAppViewModel::NewVersion);
        screen.startUpdate();
        UpdateAppNotifier& notifier = updateAppProvider();
        // startUpdate() returns before the task exists. Once the id is there the folder has
        // already been emptied, so the file written below is not deleted by the start.
        QTRY_VERIFY(notifier.state().taskId.has_value());
        QVERIFY(screen.polling());
        // The file is written before the status changes, so no poll can meet a complete task whose
        // file is still to come.
        if (fileSize >= 0)
            writeFile(notifier.apkPath(), fileSize);
        downloads->setTask(QStringLiteral("task-1"), DownloadTaskStatus(status), 45, announced);

        // Success and failure both end the download: polling stops and the service is told once to
        // cancel everything. A running task only moves the progress to 45.0% and is polled
        // further.
        const bool ends = opened || failed;
        if (ends)
            QTRY_VERIFY(!notifier.isDownloading());
        else
            QTRY_COMPARE(notifier.progressText(), QStringLiteral("45.0%"));
        QCOMPARE(screen.polling(), !ends);
        QCOMPARE(opener->openedFiles, opened ? QStringList{notifier.apkPath()} : QStringList{});
        QCOMPARE(dialogs.messages.size(), failed ? 1 : 0);
        QCOMPARE(downloads->cancelAllCalls, ends ? 1 : 0);
    }

    void reopenedScreenFollowsTheRunningDownload() {
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        auto first = std::make_unique<UpdateAppViewModel>();
        QTRY_COMPARE(first->view(), UpdateAppViewModel::NewVersion);
        first->startUpdate();
        UpdateAppNotifier& notifier = updateAppProvider();
        QTRY_VERIFY(notifier.state().taskId.has_value());
        // Left during the download; the service finishes meanwhile.
        first.reset();
        writeFile(notifier.apkPath(), 10);
        downloads->setTask(QStringLiteral("task-1"), DownloadTaskStatus::complete, 100, 10);
        // With no screen there is no polling, so the notifier still says downloading although the
        // service is done. It lives on outside the screen, which is what lets the next one pick up
        // the task.
        QVERIFY(notifier.isDownloading());

        UpdateAppViewModel again;
        // shown() finds the download still marked as running and polls without another
        // startUpdate(). The next poll sees a complete task with 10 of 10 bytes and opens the
        // file.
        again.shown();
        QVERIFY(again.polling());
        QTRY_VERIFY(!notifier.isDownloading());
        QCOMPARE(opener->openedFiles, QStringList{notifier.apkPath()});
    }

    void manualDownloadReportsAFailedOpener() {
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        FakeDialogService dialogs;
        UpdateAppViewModel screen;
        QTRY_COMPARE(screen.view(), UpdateAppViewModel::NewVersion);
        // This way bypasses the download service and hands the release's link to the opener.
        // Success stays silent; only a refusal by the opener brings up a snack bar.
        screen.downloadManually();
        QCOMPARE(opener->openedUrls, QStringList{"http://127.0.0.1:9/app.apk"});
        QVERIFY(dialogs.snackBars.isEmpty());
        opener->urlOpens = false;
        screen.downloadManually();
        QCOMPARE(dialogs.snackBars, QStringList{"Không thể mở liên kết"});
    }

    void promptComesBackUntilAccepted() {
        cloud->put(QStringLiteral("app/update"), release("V1.3.0"));
        FakeDialogService dialogs;
        UpdateAppCheck& check = updateAppCheck();
        // A spy records only what is emitted after its creation, so it has to exist before the
        // first check.
        QSignalSpy opens(&check, &UpdateAppCheck::openRequested);
        QObject home;
        // The first check finds the answer loading; the prompt follows once it is known.
        check.checkUpdateApp(&home);
        QTRY_COMPARE(dialogs.confirmActions.size(), 1);
        QCOMPARE(dialogs.confirmActions[0].title, QStringLiteral("Cập nhật phần mềm"));
        QCOMPARE(dialogs.confirmActions[0].body,
                 QStringLiteral("Đã có phiên bản mới, hãy cập nhật ngay"));
        QCOMPARE(dialogs.confirmActions[0].actionTitle, QStringLiteral("CẬP NHẬT NGAY"));
        // No answer has been queued in the fake yet, and it treats that as a refusal, so nothing
        // is opened.
        QCOMPARE(opens.size(), 0);

        // "Huỷ": the next showing of the screen asks again; accepting opens the update screen.
        dialogs.actionAnswers = {true};
        check.checkUpdateApp(&home);
        QTRY_COMPARE(opens.size(), 1);
        QCOMPARE(dialogs.confirmActions.size(), 2);
        QVERIFY(updateAccepted);

        // Accepted once: a check run to its end asks nothing more.
        await(check.check(&home));
        // checkUpdateApp() only starts a check, while check() can be awaited. After that the
        // absence of a further prompt can be asserted at once, without guessing how long to wait.
        QCOMPARE(dialogs.confirmActions.size(), 2);
        QCOMPARE(opens.size(), 1);
    }

    void noPromptOffAndroidOrWithoutNewVersion_data() {
        QTest::addColumn<bool>("android");
        QTest::addColumn<QString>("version");
        QTest::newRow("not android") << false << "V1.3.0";
        QTest::newRow("same version") << true << "V1.2.0";
    }
    void noPromptOffAndroidOrWithoutNewVersion() {
        QFETCH(bool, android);
        QFETCH(QString, version);
        isAndroid = android;
        cloud->put(QStringLiteral("app/update"), release(version.toStdString()));
        FakeDialogService dialogs;
        QObject login;
        // The release is known before the check runs to its end, so a prompt would be recorded.
        QTRY_VERIFY(appUpdateProvider().hasData());
        Async<bool>& available = checkUpdateAppProvider();
        // In the "not android" row the version is newer and availability becomes true, so only the
        // platform holds the prompt back. In the other row only the version does.
        const bool newer = version != QStringLiteral("V1.2.0");
        // Data alone could be an answer worked out before the release arrived, so the wait also
        // demands the value that fits this version.
        QTRY_VERIFY(available.hasData() && *available.value() == newer);
        await(updateAppCheck().check(&login));
        QVERIFY(dialogs.confirmActions.isEmpty());
    }

    // A name stays with the first port registered under it; a second registration is refused
    // instead of replacing it. Removal tells whether there was a mapping, hence true and then
    // false.
    void portRegistryByName() {
        ReceivePort first;
        ReceivePort second;
        const QString name = QStringLiteral("test_port");
        QVERIFY(messagePorts::registerPortWithName(first.sendPort(), name));
        QVERIFY(!messagePorts::registerPortWithName(second.sendPort(), name));
        QCOMPARE(messagePorts::lookupPortByName(name), first.sendPort());
        QVERIFY(messagePorts::removePortNameMapping(name));
        QVERIFY(!messagePorts::removePortNameMapping(name));
        QCOMPARE(messagePorts::lookupPortByName(name), nullptr);
    }

    // A mapping left behind by an earlier port would make a plain registration fail, so shown()
    // has to take the name over. Destroying the screen gives the name up and does not bring the
    // earlier port back.
    void screenHoldsThePortNameWhileShown() {
        ReceivePort stale;
        QVERIFY(messagePorts::registerPortWithName(stale.sendPort(), UpdateAppViewModel::portName));
        auto screen = std::make_unique<UpdateAppViewModel>();
        screen->shown();
        QVERIFY(downloads->callback);
        const auto taken = messagePorts::lookupPortByName(UpdateAppViewModel::portName);
        QVERIFY(taken && taken != stale.sendPort());
        screen.reset();
        QCOMPARE(messagePorts::lookupPortByName(UpdateAppViewModel::portName), nullptr);
        // Without a port the callback reaches nobody, not the port whose name was taken over.
        QSignalSpy staleReceived(&stale, &ReceivePort::received);
        downloadCallback(QStringLiteral("t"), DownloadTaskStatus::running, 40);
        // Messages are delivered through the event loop, so a count of zero means nothing until
        // pending events have run.
        QCoreApplication::processEvents();
        QCOMPARE(staleReceived.size(), 0);
    }

    void callbackPostsFromTheServiceThread() {
        ReceivePort port;
        QSignalSpy received(&port, &ReceivePort::received);
        QVERIFY(messagePorts::registerPortWithName(port.sendPort(), UpdateAppViewModel::portName));
        // The callback runs on a pool thread and finds its receiver by name alone. This thread is
        // blocked until it returns; the message comes in once QTRY_COMPARE runs the event loop.
        QtConcurrent::run([] {
            downloadCallback(QStringLiteral("t"), DownloadTaskStatus::running, 55);
        }).waitForFinished();
        QTRY_COMPARE(received.size(), 1);
        // A message is a flat list of task id, status as an int and percent, in that order.
        QCOMPARE(received[0][0].toList(),
                 (QVariantList{QStringLiteral("t"), int(DownloadTaskStatus::running), 55}));
        // No screen exists here to give the name back, and a mapping left in place would make the
        // next plain registration under it fail.
        messagePorts::removePortNameMapping(UpdateAppViewModel::portName);
    }

    // A message to a closed port must reach no receiver. A new port is made in the closed one's
    // place, so a message that still went to that address would arrive there.
    void closedPortDropsMessages_data() {
        QTest::addColumn<bool>("sentBeforeClosing");
        QTest::newRow("sent after closing") << false;
        QTest::newRow("on its way while closing") << true;
    }
    void closedPortDropsMessages() {
        QFETCH(bool, sentBeforeClosing);
        // std::optional holds the port in its own storage, so emplace() after reset() builds the
        // new port at exactly the old address. With a heap allocation that would be left to
        // chance.
        std::optional<ReceivePort> port;
        port.emplace();
        // The sender is shared, so it outlives its port and can still be used after the port is
        // closed.
        const std::shared_ptr<SendPort> send = port->sendPort();
        if (sentBeforeClosing)
            send->send({1});
        port.reset();
        port.emplace();
        QSignalSpy received(&*port, &ReceivePort::received);
        if (!sentBeforeClosing)
            send->send({1});
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
        // The new port itself still receives.
        port->sendPort()->send({2});
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toList(), QVariantList{2});
    }

private:
    // Created once with the test object and deleted with it, not between tests.
    QTemporaryDir temp;
    // The fakes are kept under their concrete types because tests need their switches and recorded
    // calls.
    std::shared_ptr<FakeCloud> cloud;
    std::shared_ptr<FakeDownloadService> downloads;
    std::shared_ptr<FakeOpener> opener;
};

ZADIRAV_TEST_MAIN(TestAppUpdate)

} // namespace test_app_update

#include "test_app_update.moc"
