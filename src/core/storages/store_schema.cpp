#include "local_storage.h"
#include "store_database.h"

#include <iterator>

namespace {

// Step i takes the store from version i to i + 1. Steps are only ever appended: a released
// step never changes, since devices in the field have already run it.
const char* const steps[] = {
    // The sending keys kept until the server has answered (sending_key_store.cpp).
    "CREATE TABLE IF NOT EXISTS pending_sendings(kind TEXT NOT NULL, order_id INTEGER NOT NULL, "
    "idempotency_key TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY(kind, order_id))",
};
constexpr int latest = int(std::size(steps));

int userVersion(QSqlDatabase& db) {
    QSqlQuery query(db);
    store_db::exec(query, QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

namespace store_db {

int latestSchemaVersion() {
    return latest;
}

void migrate(QSqlDatabase& db) {
    if (userVersion(db) >= latest)
        return;
    QSqlQuery query(db);
    // IMMEDIATE: the version read below cannot change under this writer.
    exec(query, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (int version = userVersion(db); version < latest; ++version)
            exec(query, QString::fromLatin1(steps[version]));
        exec(query, QStringLiteral("PRAGMA user_version = %1").arg(latest));
        exec(query, QStringLiteral("COMMIT"));
    } catch (...) {
        query.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void requireKnownSchema(QSqlDatabase& db) {
    const int version = userVersion(db);
    if (version > latest)
        throw StorageError("the device store was written by a newer version of the app (schema " +
                           std::to_string(version) + ", this version knows " +
                           std::to_string(latest) + ")");
}

} // namespace store_db
