#pragma once

// The cloud document store port. Documents are JSON objects; a timestamp is the one typed
// value JSON lacks and is written as cloudTimestamp(...), read back in the same shape.
// Paths are relative to the database root: "restaurants", "restaurants/12/logs", "app/update".

#include "base/json/cloud_timestamp.h"
#include "base/json/record.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

class CloudError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CloudDocument {
    QString id;   // the document's own name
    QString path; // relative path, "devices/current"
    rec::Json data;

    bool operator==(const CloudDocument&) const = default;
};

class CloudWatch;

// Always owned by a shared_ptr (setCloudStore, make_shared): a watch keeps only a weak hold on
// its store, so replacing or destroying a store stops its watches instead of leaving them a
// dangling pointer.
class CloudStore : public std::enable_shared_from_this<CloudStore> {
public:
    virtual ~CloudStore() = default;

    // Every failure throws CloudError.
    virtual QCoro::Task<QList<CloudDocument>> documents(QString collectionPath) = 0;
    virtual QCoro::Task<std::optional<CloudDocument>> get(QString documentPath) = 0;
    // Adds a document under an automatic id; yields that id.
    virtual QCoro::Task<QString> add(QString collectionPath, rec::Json data) = 0;
    // Replaces the whole document, creating it when absent.
    virtual QCoro::Task<> set(QString documentPath, rec::Json data) = 0;

    // Live views, by polling. The watch belongs to `parent`; it polls while the store lives.
    CloudWatch* watchCollection(const QString& collectionPath, QObject* parent);
    CloudWatch* watchDocument(const QString& documentPath, QObject* parent);
};

// Polls a collection or one document and reports each change of content.
class CloudWatch : public QObject {
    Q_OBJECT
public:
    static inline std::chrono::milliseconds pollInterval{std::chrono::seconds(3)};

    CloudWatch(std::weak_ptr<CloudStore> store, QString path, bool collection, QObject* parent);

    // False once the store is gone: the watch then never polls again.
    bool active() const { return m_timer.isActive(); }

signals:
    // The collection's documents; for a document watch, one element or none.
    void snapshot(const QList<CloudDocument>& documents);
    void failed(const QString& error);

private:
    QCoro::Task<> poll();

    std::weak_ptr<CloudStore> m_store;
    QString m_path;
    bool m_collection;
    QTimer m_timer;
    std::optional<QList<CloudDocument>> m_last;
    bool m_polling = false;
};

// The app-wide store: without initialisation every operation fails with CloudError.
CloudStore& cloudStore();
void setCloudStore(std::shared_ptr<CloudStore> store);
// False while no store is installed (a build without cloud settings).
bool hasCloudStore();
