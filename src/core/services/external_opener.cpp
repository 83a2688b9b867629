#include "external_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class DesktopOpener : public ExternalOpener {
public:
    bool openFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool openUrl(const QString& url) override {
        const QUrl address(url, QUrl::StrictMode);
        return address.isValid() && !address.isRelative() && QDesktopServices::openUrl(address);
    }
};

std::shared_ptr<ExternalOpener>& installedOpener() {
    static std::shared_ptr<ExternalOpener> opener = std::make_shared<DesktopOpener>();
    return opener;
}

} // namespace

ExternalOpener& externalOpener() {
    return *installedOpener();
}

void setExternalOpener(std::shared_ptr<ExternalOpener> opener) {
    installedOpener() = opener ? std::move(opener) : std::make_shared<DesktopOpener>();
}
