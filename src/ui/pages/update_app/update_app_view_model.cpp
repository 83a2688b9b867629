#include "update_app_view_model.h"

#include "configs/app_config.h"
#include "core/services/external_opener.h"
#include "session/dialog_service.h"
#include "update_app_notifier.h"
#include "update_app_providers.h"

#include <QFileInfo>
#include <QPointer>

namespace {

const QString failedText = QStringLiteral("Cập nhật lỗi, vui lòng thử lại");

// Only a finished file of the announced size is handed to the installer.
bool downloadedInFull(const QString& path, const DownloadTask& task) {
    const QFileInfo file(path);
    return file.isFile() && (task.totalBytes < 0 || file.size() == task.totalBytes);
}

} // namespace

void downloadCallback(const QString& taskId, DownloadTaskStatus status, int progress) {
    if (const auto port = messagePorts::lookupPortByName(UpdateAppViewModel::portName))
        port->send({taskId, int(status), progress});
}

UpdateAppViewModel::UpdateAppViewModel(QObject* parent)
    : QObject(parent) {
    m_timer.setInterval(pollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    connect(&appUpdateProvider(), &AsyncValue::changed, this, &UpdateAppViewModel::releaseChanged);
}

UpdateAppViewModel::~UpdateAppViewModel() {
    messagePorts::removePortNameMapping(portName);
}

UpdateAppViewModel::View UpdateAppViewModel::view() const {
    const AppUpdateStream& release = appUpdateProvider();
    if (release.isLoading())
        return Loading;
    if (release.hasError() || !release.value())
        return Error;
    return release.value()->version == AppConfig::version ? UpToDate : NewVersion;
}

QString UpdateAppViewModel::currentVersion() {
    return AppConfig::version;
}

QString UpdateAppViewModel::newVersion() const {
    const auto& release = appUpdateProvider().value();
    return release ? release->version : QString();
}

QString UpdateAppViewModel::releaseTime() const {
    const auto& release = appUpdateProvider().value();
    return release ? release->timeRelease.dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                   : QString();
}

QString UpdateAppViewModel::note() const {
    const auto& release = appUpdateProvider().value();
    return release ? release->note : QString();
}

void UpdateAppViewModel::shown() {
    // A name left by an earlier screen is taken over.
    while (!messagePorts::registerPortWithName(m_port.sendPort(), portName))
        messagePorts::removePortNameMapping(portName);
    // Progress reaches the screen through polling; the port's messages need no answer.
    downloadService().registerCallback(downloadCallback);
    // A download started on an earlier showing is followed again, so its end brings the
    // button back.
    if (updateAppProvider().isDownloading() && updateAppProvider().state().taskId) {
        m_timer.start();
        emit pollingChanged();
    }
}

void UpdateAppViewModel::startUpdate() {
    const auto& release = appUpdateProvider().value();
    if (!release)
        return;
    m_timer.start();
    emit pollingChanged();
    runUpdate(release->apkLink);
}

QCoro::Task<> UpdateAppViewModel::runUpdate(QString url) {
    QPointer<UpdateAppViewModel> self(this);
    const bool started = co_await updateAppProvider().onUpdateApp(url);
    if (started || !self)
        co_return;
    self->stopPolling();
    DialogService::current().showMessage(failedText);
}

void UpdateAppViewModel::downloadManually() {
    const auto& release = appUpdateProvider().value();
    if (!release || !externalOpener().openUrl(release->apkLink))
        DialogService::current().showDoneSnackBar(QStringLiteral("Không thể mở liên kết"));
}

void UpdateAppViewModel::retry() {
    appUpdateProvider().refresh();
}

void UpdateAppViewModel::stopPolling() {
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    emit pollingChanged();
}

QCoro::Task<> UpdateAppViewModel::tick() {
    QPointer<UpdateAppViewModel> self(this);
    UpdateAppNotifier& notifier = updateAppProvider();
    DownloadService& service = downloadService();
    const QList<DownloadTask> tasks = co_await service.loadTasks();
    // An earlier tick that is still running may have finished the download already.
    if (!notifier.isDownloading())
        co_return;
    const auto task = std::find_if(tasks.begin(), tasks.end(), [&](const DownloadTask& t) {
        return notifier.state().taskId == t.taskId;
    });
    if (task == tasks.end())
        co_return;
    notifier.changeProcess(task->progress);
    bool failed = task->status == DownloadTaskStatus::failed;
    if (task->status == DownloadTaskStatus::complete) {
        const QString path = notifier.apkPath();
        if (downloadedInFull(path, *task))
            externalOpener().openFile(path);
        else
            failed = true;
    }
    if (failed && self)
        DialogService::current().showMessage(failedText);
    if (failed || task->status == DownloadTaskStatus::complete) {
        notifier.changeDownloadStatus(false);
        if (self)
            self->stopPolling();
        service.cancelAll();
    }
}
