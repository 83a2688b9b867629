/*
 * Prepares and starts the download of the installer and keeps its progress for QML. onUpdateApp()
 * goes through fixed steps: old tasks are removed, the folder is emptied, the download is
 * enqueued, and the folder and task id are stored. The mutators copy m_state, change the copy and
 * pass it to setState(), which signals real changes only. Progress enters from outside through
 * changeProcess().
 */
#include "update_app_notifier.h"

#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/services/download_service.h"
#include "core/services/firestore_service.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>

UpdateAppNotifier::UpdateAppNotifier(QObject* parent)
    : QObject(parent) {}

UpdateAppNotifier* UpdateAppNotifier::create(QQmlEngine*, QJSEngine*) {
    UpdateAppNotifier* notifier = &updateAppProvider();
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

UpdateAppNotifier& updateAppProvider() {
    return Registry::instance().get<UpdateAppNotifier>(
        QStringLiteral("updateAppProvider"), [] { return new UpdateAppNotifier(nullptr); });
}

void UpdateAppNotifier::setState(UpdateAppState next) {
    if (next == m_state)
        return;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<bool> UpdateAppNotifier::onUpdateApp(QString url) {
    QPointer<UpdateAppNotifier> self(this);
    try {
        // Old tasks go first, since the folder they may write to is emptied next.
        co_await removeTaskOld();
        changeDownloadStatus(true);
        const QString folder = co_await getFolderSaveApk();
        const std::optional<QString> taskId =
            co_await downloadService().enqueue(url, folder, AppConfig::updateFileName);
        if (!self)
            co_return false;
        // Copied after the waits, so state changes made during them are not overwritten.
        UpdateAppState next = m_state;
        next.downloadProgress = 0.0;
        next.saveFolder = folder;
        next.taskId = taskId;
        setState(std::move(next));
        // A refusal is thrown to share the path below with other failures: it is logged and
        // isDownloading goes back to false.
        if (!taskId)
            throw std::runtime_error("The download service refused " + url.toStdString());
        co_return true;
    } catch (const std::exception& e) {
        ErrorLogModel log;
        log.action = QStringLiteral("UpdateApp");
        log.errorMessage = QString::fromUtf8(e.what());
        FirestoreService::pushErrorLogs(std::move(log));
    }
    if (self)
        changeDownloadStatus(false);
    co_return false;
}

QCoro::Task<> UpdateAppNotifier::removeTaskOld() {
    DownloadService& service = downloadService();
    // The service is asked for its own list, so tasks that m_state does not record are removed as
    // well.
    const QList<DownloadTask> tasks = co_await service.loadTasks();
    for (const DownloadTask& task : tasks)
        service.remove(task.taskId);
}

void UpdateAppNotifier::changeDownloadStatus(bool downloading) {
    UpdateAppState next = m_state;
    next.isDownloading = downloading;
    setState(std::move(next));
}

void UpdateAppNotifier::changeProcess(int percent) {
    UpdateAppState next = m_state;
    // 130 is stored as 100 and -1 as 0, so a percentage outside the range never reaches the
    // progress text.
    next.downloadProgress = double(std::clamp(percent, 0, 100));
    setState(std::move(next));
}

QCoro::Task<QString> UpdateAppNotifier::getFolderSaveApk() {
    const QString base = temporaryDirectory.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             : temporaryDirectory;
    const QString folder = base + QStringLiteral("/update_app");
    const QFileInfo existing(folder);
    // A link is removed as itself; what it points at is never emptied.
    if (existing.isSymLink() || existing.isFile()) {
        if (!QFile::remove(folder))
            throw std::runtime_error("Cannot remove " + folder.toStdString());
    } else if (existing.isDir() && !QDir(folder).removeRecursively()) {
        throw std::runtime_error("Cannot empty " + folder.toStdString());
    }
    // Nothing is left at this path by now; mkpath() also creates missing parent folders.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create " + folder.toStdString());
    co_return folder;
}

QString UpdateAppNotifier::apkPath() const {
    // Meaningful once onUpdateApp() has stored saveFolder.
    return m_state.saveFolder + QLatin1Char('/') + AppConfig::updateFileName;
}

QString UpdateAppNotifier::progressText() const {
    return QString::number(m_state.downloadProgress, 'f', 1) + QLatin1Char('%');
}
