#pragma once

// Owns the app-wide state holders and shared values; each is created on first use.

#include <QHash>
#include <QObject>
#include <QString>

class Registry : public QObject {
    Q_OBJECT
public:
    static Registry& instance();

    template <class T, class Make> T& get(const QString& key, Make&& make) {
        if (QObject* existing = m_objects.value(key))
            return *static_cast<T*>(existing);
        T* created = make();
        created->setParent(this);
        m_objects.insert(key, created);
        return *created;
    }

    // Drops one value, so the next use creates it afresh.
    void dispose(const QString& key);
    // Drops everything; tests start each case from a clean registry.
    void clear();

private:
    QHash<QString, QObject*> m_objects;
};
