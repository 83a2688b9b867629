#pragma once

// The background download service port: tasks with an id, a status and a percent, fetched
// outside the UI event loop. A finished file appears under its name only when complete.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

enum class DownloadTaskStatus { undefined, enqueued, running, complete, failed, canceled, paused };

struct DownloadTask {
    QString taskId;
    DownloadTaskStatus status = DownloadTaskStatus::undefined;
    int progress = 0;       // percent; the service may report values outside 0..100
    qint64 totalBytes = -1; // the size the server announced; -1 when it announced none
    QString savedDir;
    QString fileName;

    bool operator==(const DownloadTask&) const = default;
};

// Called from the service's own thread: task id, status, progress.
using DownloadCallback = std::function<void(const QString&, DownloadTaskStatus, int)>;

class DownloadService {
public:
    virtual ~DownloadService() = default;

    virtual QCoro::Task<QList<DownloadTask>> loadTasks() = 0;
    // The new task's id, or nothing when the service refuses (bad address, folder missing).
    virtual QCoro::Task<std::optional<QString>> enqueue(QString url, QString savedDir,
                                                        QString fileName) = 0;
    // Stops the task if it runs and forgets it, with whatever it wrote.
    virtual QCoro::Task<> remove(QString taskId) = 0;
    virtual QCoro::Task<> cancelAll() = 0;
    virtual void registerCallback(DownloadCallback callback) = 0;
};

// The app-wide service: the Qt network one unless replaced (tests).
DownloadService& downloadService();
void setDownloadService(std::shared_ptr<DownloadService> service);
