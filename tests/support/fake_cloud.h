#pragma once

// An in-memory cloud document store. Documents keep the order they were first written in;
// automatic ids are "auto-1", "auto-2", ... Set `failing` to make every operation throw.

#include "core/services/cloud_store.h"

#include <QList>
#include <QMap>

class FakeCloud : public CloudStore {
public:
    bool failing = false;
    QList<QString> writes; // paths written by add and set, in order

    QCoro::Task<QList<CloudDocument>> documents(QString collectionPath) override;
    QCoro::Task<std::optional<CloudDocument>> get(QString documentPath) override;
    QCoro::Task<QString> add(QString collectionPath, rec::Json data) override;
    QCoro::Task<> set(QString documentPath, rec::Json data) override;

    // Direct access for arranging and checking.
    void put(const QString& documentPath, const rec::Json& data);
    std::optional<rec::Json> at(const QString& documentPath) const;
    QList<CloudDocument> collection(const QString& collectionPath) const;

private:
    void check() const;

    QList<QString> m_order;
    QMap<QString, rec::Json> m_documents;
    int m_nextId = 1;
};
