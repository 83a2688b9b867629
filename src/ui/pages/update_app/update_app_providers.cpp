/*
 * Follows the published release document and derives from it whether an update is available.
 * Snapshots pass through onSnapshot() into m_value, and the derived provider recomputes whenever
 * the stream changes. The value is set or cleared before each publish(), so listeners read a value
 * that fits the status.
 */
#include "update_app_providers.h"

#include "base/state/registry.h"
#include "configs/app_config.h"
#include "core/services/firestore_service.h"

AppUpdateStream::AppUpdateStream(QObject* parent)
    : AsyncValue(parent) {
    refresh();
}

QVariant AppUpdateStream::data() const {
    return m_value ? rec::variant(*m_value) : QVariant();
}

void AppUpdateStream::refresh() {
    // Deleting the old watch also drops its connections, so it cannot deliver into the new
    // subscription. On the first call the pointer is null and this does nothing.
    delete m_watch;
    m_value.reset();
    publish(Loading);
    m_watch = cloudStore().watchDocument(FirestoreService::getAppUpdateRef(), this);
    connect(m_watch, &CloudWatch::snapshot, this, &AppUpdateStream::onSnapshot);
    connect(m_watch, &CloudWatch::failed, this, &AppUpdateStream::end);
}

void AppUpdateStream::onSnapshot(const QList<CloudDocument>& documents) {
    if (documents.isEmpty()) {
        end(QStringLiteral("The update document does not exist"));
        return;
    }
    try {
        m_value = AppUpdateModel::fromCloud(documents.front().data);
        publish(Data);
    } catch (const std::exception& e) {
        // The watch stays connected, so a later readable snapshot restores the data.
        m_value.reset();
        publish(Error, errorText(e));
    }
}

void AppUpdateStream::end(const QString& error) {
    m_watch->disconnect(this);
    // end() can run inside a signal of this very watch, so deletion waits for the event loop.
    m_watch->deleteLater();
    m_watch = nullptr;
    m_value.reset();
    publish(Error, error);
}

AppUpdateStream& appUpdateProvider() {
    return Registry::instance().get<AppUpdateStream>(QStringLiteral("appUpdateProvider"),
                                                     [] { return new AppUpdateStream; });
}

Async<bool>& checkUpdateAppProvider() {
    return Registry::instance().get<Async<bool>>(QStringLiteral("checkUpdateAppProvider"), [] {
        auto* value = new Async<bool>([]() -> QCoro::Task<bool> {
            const auto& release = appUpdateProvider().value();
            co_return appUpdateProvider().hasData() && release &&
                release->version != AppConfig::version;
        });
        // The computation reads the stream just once per run, so each stream change has to trigger
        // a new one.
        QObject::connect(&appUpdateProvider(), &AsyncValue::changed, value,
                         [value] { value->refresh(); });
        return value;
    });
}
