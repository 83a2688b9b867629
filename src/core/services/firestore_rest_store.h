#pragma once

// The cloud document store over the Cloud Firestore REST interface (v1).

#include "cloud_store.h"
#include "core/network/http_transport.h"
#include "firebase_options.h"

class FirestoreRestStore : public CloudStore {
public:
    FirestoreRestStore(FirebaseOptions options, std::shared_ptr<HttpTransport> transport);

    QCoro::Task<QList<CloudDocument>> documents(QString collectionPath) override;
    QCoro::Task<std::optional<CloudDocument>> get(QString documentPath) override;
    QCoro::Task<QString> add(QString collectionPath, rec::Json data) override;
    QCoro::Task<> set(QString documentPath, rec::Json data) override;

    // JSON <-> the typed values of the wire format.
    static rec::Json toFields(const rec::Json& data);
    static rec::Json fromFields(const rec::Json& fields);

private:
    QString url(const QString& path, const QString& query = {}) const;
    QCoro::Task<rec::Json> call(QByteArray method, QString url, rec::Json body, bool allowMissing);
    CloudDocument document(const rec::Json& wire) const;

    FirebaseOptions m_options;
    std::shared_ptr<HttpTransport> m_transport;
};

// Installs the REST store as the app-wide cloud store when options are given; the name
// is the app's instance name. Without options the cloud stays uninitialised.
void initializeCloudServices(const QString& name, const std::optional<FirebaseOptions>& options);
