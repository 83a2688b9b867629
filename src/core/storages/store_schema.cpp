#include "base/models/kitchen_sending_model.h"
#include "local_storage.h"
#include "store_database.h"

#include <functional>
#include <iterator>

namespace {

void takeKeptSendingsOutOfCollections(QSqlDatabase& db);

// A step that is one SQL statement.
std::function<void(QSqlDatabase&)> sql(const char* statement) {
    return [statement](QSqlDatabase& db) {
        QSqlQuery query(db);
        store_db::exec(query, QString::fromLatin1(statement));
    };
}

// Step i takes the store from version i to i + 1. Steps are only ever appended: a released
// step never changes, since devices in the field have already run it.
const std::function<void(QSqlDatabase&)> steps[] = {
    // The sending keys kept until the server has answered (sending_key_store.cpp).
    sql("CREATE TABLE IF NOT EXISTS pending_sendings(kind TEXT NOT NULL, order_id INTEGER NOT "
        "NULL, idempotency_key TEXT NOT NULL, body TEXT NOT NULL, PRIMARY KEY(kind, order_id))"),
    // Dishes in flight leave the collection when their sending starts; earlier versions left
    // them there until the server had answered.
    takeKeptSendingsOutOfCollections,
    // Tickets the server recorded but no printer has printed yet, until one does.
    sql("CREATE TABLE IF NOT EXISTS unprinted_tickets(idempotency_key TEXT PRIMARY KEY, "
        "kind TEXT NOT NULL, order_id INTEGER NOT NULL, body TEXT NOT NULL)"),
};
constexpr int latest = int(std::size(steps));

int userVersion(QSqlDatabase& db) {
    QSqlQuery query(db);
    store_db::exec(query, QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

void takeKeptSendingsOutOfCollections(QSqlDatabase& db) {
    QSqlQuery query(db);
    store_db::exec(query, QStringLiteral("SELECT order_id, body FROM pending_sendings "
                                         "WHERE kind = 'order'"));
    const LocalStorage storage;
    while (query.next()) {
        try {
            const auto kept = rec::fromJsonText<KitchenSendingModel>(query.value(1).toString());
            storage.removeSentPortions(query.value(0).toInt(), kept.products);
        } catch (const rec::DecodeError&) {
            // A kept sending or a collection that cannot be read stays as it is: the sending
            // flow already drops a kept sending it cannot read.
        }
    }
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
            steps[version](db);
        exec(query, QStringLiteral("PRAGMA user_version = %1").arg(latest));
        exec(query, QStringLiteral("COMMIT"));
    } catch (...) {
        query.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void requireKnownSchema(QSqlDatabase& db) {
    const int version = userVersion(db);
    if (version > latest) {
        qWarning("Device store schema %d is newer than this app's %d", version, latest);
        throw NewerStoreError();
    }
}

} // namespace store_db

NewerStoreError::NewerStoreError()
    : StorageError("Dữ liệu trên máy do một phiên bản ứng dụng mới hơn ghi (máy vừa được cài lại "
                   "bản cũ), nên chưa gửi được món và yêu cầu. Các món đã chọn vẫn được giữ "
                   "nguyên trên máy. Thử lại không khắc phục được: vui lòng gọi bộ phận kỹ thuật "
                   "của nhà hàng để cài lại phiên bản mới nhất.") {}
