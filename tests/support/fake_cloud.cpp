#include "fake_cloud.h"

void FakeCloud::check() const {
    if (failing)
        throw CloudError("cloud unavailable");
}

void FakeCloud::put(const QString& documentPath, const rec::Json& data) {
    if (!m_documents.contains(documentPath))
        m_order.append(documentPath);
    m_documents.insert(documentPath, data);
}

std::optional<rec::Json> FakeCloud::at(const QString& documentPath) const {
    const auto it = m_documents.constFind(documentPath);
    return it == m_documents.cend() ? std::nullopt : std::optional(*it);
}

QList<CloudDocument> FakeCloud::collection(const QString& collectionPath) const {
    QList<CloudDocument> out;
    const QString prefix = collectionPath + QLatin1Char('/');
    for (const QString& path : m_order) {
        const QString id = path.mid(prefix.size());
        if (path.startsWith(prefix) && !id.contains(QLatin1Char('/')))
            out.append({id, path, m_documents.value(path)});
    }
    return out;
}

QCoro::Task<QList<CloudDocument>> FakeCloud::documents(QString collectionPath) {
    check();
    co_return collection(collectionPath);
}

QCoro::Task<std::optional<CloudDocument>> FakeCloud::get(QString documentPath) {
    check();
    const auto data = at(documentPath);
    if (!data)
        co_return std::nullopt;
    co_return CloudDocument{documentPath.section(QLatin1Char('/'), -1), documentPath, *data};
}

QCoro::Task<QString> FakeCloud::add(QString collectionPath, rec::Json data) {
    check();
    const QString id = QStringLiteral("auto-%1").arg(m_nextId++);
    put(collectionPath + QLatin1Char('/') + id, data);
    writes.append(collectionPath + QLatin1Char('/') + id);
    co_return id;
}

QCoro::Task<> FakeCloud::set(QString documentPath, rec::Json data) {
    check();
    put(documentPath, data);
    writes.append(documentPath);
    co_return;
}
