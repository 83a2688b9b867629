#include "cloud_store.h"

#include <QPointer>

namespace {

// Fails inside the task, so a caller's try around co_await sees it like any cloud failure.
class UninitialisedCloudStore : public CloudStore {
public:
    static CloudError error() { return CloudError("Cloud services are not initialised"); }
    QCoro::Task<QList<CloudDocument>> documents(QString) override {
        throw error();
        co_return {};
    }
    QCoro::Task<std::optional<CloudDocument>> get(QString) override {
        throw error();
        co_return std::nullopt;
    }
    QCoro::Task<QString> add(QString, rec::Json) override {
        throw error();
        co_return {};
    }
    QCoro::Task<> set(QString, rec::Json) override {
        throw error();
        co_return;
    }
};

std::shared_ptr<CloudStore>& installedStore() {
    static auto* store =
        new std::shared_ptr<CloudStore>(std::make_shared<UninitialisedCloudStore>());
    return *store;
}

} // namespace

CloudWatch* CloudStore::watchCollection(const QString& collectionPath, QObject* parent) {
    return new CloudWatch(weak_from_this(), collectionPath, true, parent);
}

CloudWatch* CloudStore::watchDocument(const QString& documentPath, QObject* parent) {
    return new CloudWatch(weak_from_this(), documentPath, false, parent);
}

CloudWatch::CloudWatch(std::weak_ptr<CloudStore> store, QString path, bool collection,
                       QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_path(std::move(path))
    , m_collection(collection) {
    m_timer.setInterval(pollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
    QTimer::singleShot(0, this, [this] { poll(); });
}

QCoro::Task<> CloudWatch::poll() {
    if (m_polling)
        co_return;
    // Held for the whole poll, so the store outlives its own request even when it is replaced
    // meanwhile; the next tick then finds it gone.
    const std::shared_ptr<CloudStore> store = m_store.lock();
    if (!store) {
        m_timer.stop();
        co_return;
    }
    m_polling = true;
    QPointer<CloudWatch> self(this);
    QList<CloudDocument> current;
    QString error;
    try {
        if (m_collection) {
            current = co_await store->documents(m_path);
        } else {
            const auto document = co_await store->get(m_path);
            if (document)
                current.append(*document);
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    m_polling = false;
    if (!error.isEmpty()) {
        emit failed(error);
    } else if (!m_last || *m_last != current) {
        m_last = current;
        emit snapshot(current);
    }
}

CloudStore& cloudStore() {
    return *installedStore();
}

bool hasCloudStore() {
    return !dynamic_cast<UninitialisedCloudStore*>(installedStore().get());
}

void setCloudStore(std::shared_ptr<CloudStore> store) {
    installedStore() = store ? std::move(store) : std::make_shared<UninitialisedCloudStore>();
}
