#pragma once

// What the update screen shows and does: the view chosen by the published release, the
// download started by "Cập nhật" and followed by polling the download service, the manual
// download, and the message port the service's callback posts to while the screen is shown.

#include "base/state/async_value.h"
#include "core/services/download_service.h"
#include "core/services/message_ports.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class UpdateAppViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY releaseChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString newVersion READ newVersion NOTIFY releaseChanged)
    // "dd/MM/yyyy HH:mm:ss".
    Q_PROPERTY(QString releaseTime READ releaseTime NOTIFY releaseChanged)
    Q_PROPERTY(QString note READ note NOTIFY releaseChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)

public:
    enum View { Loading, Error, UpToDate, NewVersion };
    Q_ENUM(View)

    // The polling period; tests shorten it.
    static inline std::chrono::milliseconds pollInterval{std::chrono::seconds(1)};
    static inline const QString portName = QStringLiteral("downloader_send_port");

    explicit UpdateAppViewModel(QObject* parent = nullptr);
    // The port name is freed and the polling stops; a download goes on in the service.
    ~UpdateAppViewModel() override;

    View view() const;
    static QString currentVersion();
    QString newVersion() const;
    QString releaseTime() const;
    QString note() const;
    bool polling() const { return m_timer.isActive(); }

    // First display: the port is registered under portName and the service's callback set;
    // a download still running is polled again.
    Q_INVOKABLE void shown();
    // "Cập nhật": polling starts and the download with it.
    Q_INVOKABLE void startUpdate();
    // "Tải về thủ công": the link goes to another application.
    Q_INVOKABLE void downloadManually();
    Q_INVOKABLE void retry();

    // One polling step.
    QCoro::Task<> tick();

signals:
    void releaseChanged();
    void pollingChanged();

private:
    QCoro::Task<> runUpdate(QString url);
    void stopPolling();

    ReceivePort m_port;
    QTimer m_timer;
};

// Runs on the download service's thread: posts (task id, status, progress) to the port
// registered under UpdateAppViewModel::portName, if there is one.
void downloadCallback(const QString& taskId, DownloadTaskStatus status, int progress);
