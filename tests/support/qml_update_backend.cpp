/*
 * Stands in for the services behind the update screens, so a QML test can set up a state and read
 * back what was opened. The constructor puts the fakes in place and keeps shared pointers to them;
 * publish() swaps the cloud store and refreshes the release provider, while showProgress() writes
 * straight to the notifier.
 */
#include "qml_update_backend.h"

#include "core/network/app_helper.h"
#include "fake_cloud.h"
#include "fake_download.h"
#include "ui/pages/update_app/app_check_update.h"
#include "ui/pages/update_app/update_app_notifier.h"
#include "ui/pages/update_app/update_app_providers.h"

#include <QQmlEngine>

UpdateBackend::UpdateBackend(QObject* parent)
    : QObject(parent)
    , m_downloads(std::make_shared<FakeDownloadService>())
    , m_opener(std::make_shared<FakeOpener>()) {
    setDownloadService(m_downloads);
    setExternalOpener(m_opener);
}

bool UpdateBackend::android() const {
    return isAndroid;
}

void UpdateBackend::setAndroid(bool android) {
    isAndroid = android;
}

// Clears the release through publish(), so the provider is refreshed as well and does not go on
// showing one from an earlier test.
void UpdateBackend::reset() {
    isAndroid = false;
    updateAccepted = false;
    publish(QString());
    m_downloads->tasks.clear();
    m_opener->openedUrls.clear();
    m_opener->openedFiles.clear();
    UpdateAppNotifier& notifier = updateAppProvider();
    notifier.changeDownloadStatus(false);
    notifier.changeProcess(0);
}

void UpdateBackend::publish(const QString& version) {
    // Without a release the cloud is left uninitialised, as other screens' tests expect.
    setCloudStore(nullptr);
    if (!version.isEmpty()) {
        auto cloud = std::make_shared<FakeCloud>();
        setCloudStore(cloud);
        cloud->put(QStringLiteral("app/update"),
                   {{"version", version.toStdString()},
                    {"note", "Sửa lỗi in hoá đơn"},
                    {"apk_link", "http://127.0.0.1:9/app.apk"},
                    {"time_release", cloudTimestamp(QDateTime(QDate(2024, 5, 1), QTime(12, 30)))}});
    }
    // Comes last, once the store holds the document or is null, so the refresh starts from the new
    // state.
    appUpdateProvider().refresh();
}

void UpdateBackend::showProgress(int percent) {
    UpdateAppNotifier& notifier = updateAppProvider();
    notifier.changeDownloadStatus(true);
    notifier.changeProcess(percent);
}

QStringList UpdateBackend::openedUrls() const {
    return m_opener->openedUrls;
}

void registerQmlUpdateBackend() {
    static bool registered = false;
    // exchange() returns the old value and leaves true behind, so later calls, such as for another
    // engine, skip the registration.
    if (std::exchange(registered, true))
        return;
    qmlRegisterSingletonType<UpdateBackend>(
        "ZadiravTest", 1, 0, "UpdateBackend",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new UpdateBackend; });
}
