#include "qt_download_service.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>
#include <algorithm>

void QtDownloadService::Shared::update(const QString& taskId, DownloadTaskStatus status,
                                       int progress, qint64 totalBytes) {
    DownloadCallback notify;
    {
        QMutexLocker lock(&mutex);
        auto found = std::find_if(tasks.begin(), tasks.end(),
                                  [&](const DownloadTask& t) { return t.taskId == taskId; });
        if (found == tasks.end())
            return;
        found->status = status;
        found->progress = progress;
        if (totalBytes != -2)
            found->totalBytes = totalBytes;
        notify = callback;
    }
    if (notify)
        notify(taskId, status, progress);
}

// Lives on the service's thread; every member runs there.
class DownloadWorker : public QObject {
public:
    explicit DownloadWorker(std::shared_ptr<QtDownloadService::Shared> shared)
        : m_shared(std::move(shared)) {}

    void start(const QString& taskId, const QUrl& url, const QString& path) {
        if (!m_network)
            m_network = new QNetworkAccessManager(this);
        auto* file = new QSaveFile(path, this);
        if (!file->open(QIODevice::WriteOnly)) {
            delete file;
            m_shared->update(taskId, DownloadTaskStatus::failed, 0);
            return;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(int(QtDownloadService::stallTimeout.count()));
        QNetworkReply* reply = m_network->get(request);
        m_running.insert(taskId, {reply, file});
        m_shared->update(taskId, DownloadTaskStatus::running, 0);
        connect(reply, &QNetworkReply::readyRead, this, [file, reply] {
            if (file->write(reply->readAll()) < 0)
                reply->abort();
        });
        connect(reply, &QNetworkReply::downloadProgress, this,
                [this, taskId](qint64 received, qint64 total) {
                    if (total > 0)
                        m_shared->update(taskId, DownloadTaskStatus::running,
                                         int(received * 100 / total), total);
                });
        connect(reply, &QNetworkReply::finished, this, [this, taskId] { finish(taskId); });
    }

    // Stops a running task; forgotten tasks also drop out of the table.
    void stop(const QString& taskId, bool forget) {
        if (const auto running = m_running.take(taskId); running.reply) {
            running.reply->disconnect(this);
            running.reply->abort();
            running.reply->deleteLater();
            running.file->cancelWriting();
            delete running.file;
            if (!forget)
                m_shared->update(taskId, DownloadTaskStatus::canceled, 0);
        }
        if (forget) {
            QMutexLocker lock(&m_shared->mutex);
            m_shared->tasks.removeIf([&](const DownloadTask& t) { return t.taskId == taskId; });
        }
    }

    void stopAll() {
        for (const QString& taskId : m_running.keys())
            stop(taskId, false);
        // Queued tasks that never started are cancelled too.
        QList<QString> waiting;
        {
            QMutexLocker lock(&m_shared->mutex);
            for (const DownloadTask& task : m_shared->tasks)
                if (task.status == DownloadTaskStatus::enqueued)
                    waiting << task.taskId;
        }
        for (const QString& taskId : waiting)
            m_shared->update(taskId, DownloadTaskStatus::canceled, 0);
    }

private:
    struct Running {
        QNetworkReply* reply = nullptr;
        QSaveFile* file = nullptr;
    };

    void finish(const QString& taskId) {
        const Running running = m_running.take(taskId);
        if (!running.reply)
            return;
        QNetworkReply* reply = running.reply;
        reply->deleteLater();
        running.file->write(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 expected = announced.isValid() ? announced.toLongLong() : -1;
        const bool whole = expected < 0 || running.file->pos() == expected;
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 &&
                        whole && running.file->commit();
        if (!ok)
            running.file->cancelWriting();
        delete running.file;
        m_shared->update(taskId, ok ? DownloadTaskStatus::complete : DownloadTaskStatus::failed,
                         ok ? 100 : 0, expected);
    }

    std::shared_ptr<QtDownloadService::Shared> m_shared;
    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, Running> m_running;
};

QtDownloadService::QtDownloadService()
    : m_shared(std::make_shared<Shared>())
    , m_worker(new DownloadWorker(m_shared)) {
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("downloads"));
    m_thread.start();
}

QtDownloadService::~QtDownloadService() {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->stopAll(); }, Qt::QueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QCoro::Task<QList<DownloadTask>> QtDownloadService::loadTasks() {
    QMutexLocker lock(&m_shared->mutex);
    co_return QList<DownloadTask>(m_shared->tasks); // a copy: QCoro moves from what is returned
}

QCoro::Task<std::optional<QString>> QtDownloadService::enqueue(QString url, QString savedDir,
                                                               QString fileName) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const QFileInfo folder(savedDir);
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !folder.isDir() ||
        !folder.isWritable() || fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        co_return std::nullopt;
    const QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->tasks.append(
            DownloadTask{taskId, DownloadTaskStatus::enqueued, 0, -1, savedDir, fileName});
    }
    const QString path = QDir(savedDir).filePath(fileName);
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, taskId, address, path] { worker->start(taskId, address, path); },
        Qt::QueuedConnection);
    co_return taskId;
}

QCoro::Task<> QtDownloadService::remove(QString taskId) {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, taskId] { worker->stop(taskId, true); },
        Qt::QueuedConnection);
    co_return;
}

QCoro::Task<> QtDownloadService::cancelAll() {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->stopAll(); }, Qt::QueuedConnection);
    co_return;
}

void QtDownloadService::registerCallback(DownloadCallback callback) {
    QMutexLocker lock(&m_shared->mutex);
    m_shared->callback = std::move(callback);
}
