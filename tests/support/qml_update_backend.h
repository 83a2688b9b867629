#pragma once

// The update side of the screens, driven from Qt Quick tests: the Android switch, the
// published release in an in-memory cloud store, the download state and what was opened.
//
//   import ZadiravTest
//   UpdateBackend.reset()
//   UpdateBackend.android = true
//   UpdateBackend.publish("V1.3.0")
//   UpdateBackend.showProgress(45)
//   compare(UpdateBackend.openedUrls(), ["http://..."])

#include <QObject>
#include <QStringList>
#include <memory>

class FakeDownloadService;
class FakeOpener;

class UpdateBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool android READ android WRITE setAndroid)

public:
    explicit UpdateBackend(QObject* parent = nullptr);

    bool android() const;
    void setAndroid(bool android);

    // Not Android, no release published, no download, the prompt not yet accepted.
    Q_INVOKABLE void reset();
    // The release document with this version (time 01/05/2024 12:30:00 local); "" leaves the
    // cloud store uninitialised, so reading the release fails.
    Q_INVOKABLE void publish(const QString& version);
    // A download in progress at this percent, as the service reports it.
    Q_INVOKABLE void showProgress(int percent);
    Q_INVOKABLE QStringList openedUrls() const;

private:
    std::shared_ptr<FakeDownloadService> m_downloads;
    std::shared_ptr<FakeOpener> m_opener;
};

// Makes UpdateBackend importable as a singleton of module ZadiravTest.
void registerQmlUpdateBackend();
