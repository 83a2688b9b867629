#pragma once

// Hands a file or an address to another application of the system: an installer package to
// the package installer, a link to the browser.

#include <QString>
#include <memory>

class ExternalOpener {
public:
    virtual ~ExternalOpener() = default;
    // True when the system took the file.
    virtual bool openFile(const QString& path) = 0;
    // True when the system took the address.
    virtual bool openUrl(const QString& url) = 0;
};

// The app-wide opener: the desktop services unless replaced (tests).
ExternalOpener& externalOpener();
void setExternalOpener(std::shared_ptr<ExternalOpener> opener);
