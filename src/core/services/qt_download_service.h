#pragma once

// The download service over Qt's network stack, on a thread of its own. Each task writes to a
// temporary file beside its target and renames it only when the whole body has arrived (the
// announced size, when the server announced one); anything else fails and leaves no file.

#include "download_service.h"

#include <QMutex>
#include <QThread>
#include <chrono>

class DownloadWorker;

class QtDownloadService : public DownloadService {
public:
    // A transfer that receives nothing for this long fails.
    static inline std::chrono::milliseconds stallTimeout{std::chrono::seconds(60)};

    QtDownloadService();
    ~QtDownloadService() override;

    QCoro::Task<QList<DownloadTask>> loadTasks() override;
    QCoro::Task<std::optional<QString>> enqueue(QString url, QString savedDir,
                                                QString fileName) override;
    QCoro::Task<> remove(QString taskId) override;
    QCoro::Task<> cancelAll() override;
    void registerCallback(DownloadCallback callback) override;

    // The task table, shared with the worker thread.
    struct Shared {
        QMutex mutex;
        QList<DownloadTask> tasks;
        DownloadCallback callback;

        // Changes one task and tells the callback, outside the lock.
        void update(const QString& taskId, DownloadTaskStatus status, int progress,
                    qint64 totalBytes = -2);
    };

private:
    std::shared_ptr<Shared> m_shared;
    QThread m_thread;
    DownloadWorker* m_worker;
};
