#include "download_service.h"

#include "qt_download_service.h"

#include <QCoreApplication>

namespace {

std::shared_ptr<DownloadService>& installedService() {
    static std::shared_ptr<DownloadService> service;
    return service;
}

} // namespace

DownloadService& downloadService() {
    std::shared_ptr<DownloadService>& service = installedService();
    if (!service) {
        service = std::make_shared<QtDownloadService>();
        // Its thread ends with the application, not at static destruction.
        static const bool cleanup = (qAddPostRoutine([] { installedService().reset(); }), true);
        Q_UNUSED(cleanup);
    }
    return *service;
}

void setDownloadService(std::shared_ptr<DownloadService> service) {
    installedService() = std::move(service);
}
