#pragma once

// The state holder of the app update, app-wide: starts the download of the installer and
// follows its progress.

#include "update_app_state.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class UpdateAppNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY stateChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY stateChanged)
    // The progress with one decimal and "%": "45.0%".
    Q_PROPERTY(QString progressText READ progressText NOTIFY stateChanged)

public:
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit UpdateAppNotifier(QObject* parent);
    static UpdateAppNotifier* create(QQmlEngine*, QJSEngine*);

    const UpdateAppState& state() const { return m_state; }

    // Empties the download folder and enqueues the installer there. True when the service
    // took the download; on any failure it is logged as "UpdateApp" and isDownloading is
    // false again, so the waiter can retry.
    QCoro::Task<bool> onUpdateApp(QString url);
    // Removes every task the download service knows (started, not awaited).
    QCoro::Task<> removeTaskOld();
    void changeDownloadStatus(bool downloading);
    // Clamped to 0..100.
    void changeProcess(int percent);
    // The download folder, emptied and created anew; throws when that fails.
    QCoro::Task<QString> getFolderSaveApk();
    // Where the installer is written: saveFolder / updateFileName.
    QString apkPath() const;

    bool isDownloading() const { return m_state.isDownloading; }
    double downloadProgress() const { return m_state.downloadProgress; }
    QString progressText() const;

    // The app's temporary directory, holding the download folder "update_app". Tests point
    // it elsewhere; empty means the app's cache folder.
    static inline QString temporaryDirectory;

signals:
    void stateChanged();

private:
    void setState(UpdateAppState next);

    UpdateAppState m_state;
};

UpdateAppNotifier& updateAppProvider();
