/*
 * Unlists entries before deleting their objects, so the next lookup of a key creates a new object.
 */
#include "registry.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::dispose(const QString& key) {
    // An unknown key yields null and nothing happens.
    if (QObject* object = m_objects.take(key))
        object->deleteLater();
}

void Registry::clear() {
    const auto objects = m_objects.values();
    m_objects.clear();
    qDeleteAll(objects);
}
