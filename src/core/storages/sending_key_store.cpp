#include "local_storage.h"
#include "store_database.h"

namespace {

QSqlQuery sendingsQuery() {
    QSqlDatabase db = store_db::connection();
    store_db::requireKnownSchema(db);
    return QSqlQuery(db);
}

void run(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        store_db::fail(what, query.lastError());
}

// The columns hold text: a null QString would be bound as SQL NULL.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

std::optional<PendingSending> LocalStorage::getPendingSending(const QString& kind,
                                                              int orderId) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("SELECT idempotency_key, body FROM pending_sendings "
                                 "WHERE kind = ? AND order_id = ?"));
    query.addBindValue(text(kind));
    query.addBindValue(orderId);
    run(query, QStringLiteral("read pending sending"));
    if (!query.next())
        return std::nullopt;
    return PendingSending{kind, orderId, query.value(0).toString(), query.value(1).toString()};
}

void LocalStorage::putPendingSending(const PendingSending& sending) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO pending_sendings"
                                 "(kind, order_id, idempotency_key, body) VALUES(?, ?, ?, ?)"));
    query.addBindValue(text(sending.kind));
    query.addBindValue(sending.orderId);
    query.addBindValue(text(sending.key));
    query.addBindValue(text(sending.body));
    run(query, QStringLiteral("write pending sending"));
}

void LocalStorage::deletePendingSending(const QString& kind, int orderId) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("DELETE FROM pending_sendings WHERE kind = ? AND order_id = ?"));
    query.addBindValue(text(kind));
    query.addBindValue(orderId);
    run(query, QStringLiteral("delete pending sending"));
}

void LocalStorage::completeKitchenSending(int orderId,
                                          const std::vector<ProductModel>& sent) const {
    inTransaction([&] {
        removeSentPortions(orderId, sent);
        deletePendingSending(sending_kind::order, orderId);
    });
}
