#pragma once

// Test doubles of the download service and the external opener.
//
//   auto downloads = std::make_shared<FakeDownloadService>();
//   setDownloadService(downloads);
//   downloads->tasks = {{"old", DownloadTaskStatus::complete, 100}};
//   ... onUpdateApp(...) ...
//   QCOMPARE(downloads->removed, QStringList{"old"});
//   downloads->setTask("t1", DownloadTaskStatus::running, 45);
//
// enqueue records the call and answers `nextTaskId` (nothing: refused), adding the task as
// enqueued. The tasks change only when the test changes them.

#include "core/services/download_service.h"
#include "core/services/external_opener.h"

#include <QStringList>

class FakeDownloadService : public DownloadService {
public:
    struct Enqueued {
        QString url;
        QString savedDir;
        QString fileName;
    };

    QList<DownloadTask> tasks;
    std::optional<QString> nextTaskId = QStringLiteral("task-1");
    QList<Enqueued> enqueued;
    QStringList removed;
    int cancelAllCalls = 0;
    DownloadCallback callback;

    // Copies: QCoro moves from what is returned.
    QCoro::Task<QList<DownloadTask>> loadTasks() override { co_return QList<DownloadTask>(tasks); }
    QCoro::Task<std::optional<QString>> enqueue(QString url, QString savedDir,
                                                QString fileName) override {
        enqueued.append({url, savedDir, fileName});
        if (nextTaskId)
            tasks.append({*nextTaskId, DownloadTaskStatus::enqueued, 0, -1, savedDir, fileName});
        co_return std::optional<QString>(nextTaskId);
    }
    QCoro::Task<> remove(QString taskId) override {
        removed << taskId;
        tasks.removeIf([&](const DownloadTask& t) { return t.taskId == taskId; });
        co_return;
    }
    QCoro::Task<> cancelAll() override {
        ++cancelAllCalls;
        co_return;
    }
    void registerCallback(DownloadCallback c) override { callback = std::move(c); }

    void setTask(const QString& taskId, DownloadTaskStatus status, int progress,
                 qint64 totalBytes = -1) {
        for (DownloadTask& task : tasks) {
            if (task.taskId == taskId) {
                task.status = status;
                task.progress = progress;
                task.totalBytes = totalBytes;
            }
        }
    }
};

class FakeOpener : public ExternalOpener {
public:
    QStringList openedFiles;
    QStringList openedUrls;
    bool urlOpens = true;

    bool openFile(const QString& path) override {
        openedFiles << path;
        return true;
    }
    bool openUrl(const QString& url) override {
        openedUrls << url;
        return urlOpens;
    }
};
