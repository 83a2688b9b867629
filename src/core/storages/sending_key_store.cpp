/*
 * Keeps two SQLite tables: sendings still waiting for the server's answer, and tickets still
 * waiting to be printed. Starting a kitchen sending moves its portions out of the order's
 * selection and into a pending row; returning it reverses that, and settling a sending replaces
 * its pending row with a ticket. Each of these moves runs in one transaction, so that neither half
 * is kept without the other.
 */
#include "local_storage.h"
#include "store_database.h"

namespace {

// The schema check comes before each use of these tables, so a store written by a newer app throws
// here before any statement is prepared.
QSqlQuery sendingsQuery() {
    QSqlDatabase db = store_db::connection();
    store_db::requireKnownSchema(db);
    return QSqlQuery(db);
}

void run(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        store_db::fail(what, query.lastError());
}

// Columns are read by position, so a SELECT passed in must list kind, order_id, idempotency_key
// and body in that order.
std::vector<PendingSending> readRows(QSqlQuery& query, const QString& what) {
    run(query, what);
    std::vector<PendingSending> rows;
    while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toInt(),
                        query.value(2).toString(), query.value(3).toString()});
    return rows;
}

// The columns hold text: a null QString would be bound as SQL NULL.
QString text(const QString& value) {
    // The NOT NULL columns would reject a NULL on insert, and comparing kind with NULL in a WHERE
    // clause would match no row.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

std::optional<PendingSending> LocalStorage::getPendingSending(const QString& kind,
                                                              int orderId) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("SELECT kind, order_id, idempotency_key, body "
                                 "FROM pending_sendings WHERE kind = ? AND order_id = ?"));
    query.addBindValue(text(kind));
    query.addBindValue(orderId);
    // Kind and order form the table's primary key, so there is at most one row.
    const auto rows = readRows(query, QStringLiteral("read pending sending"));
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

std::vector<PendingSending> LocalStorage::getPendingSendings(std::optional<int> orderId) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("SELECT kind, order_id, idempotency_key, body FROM "
                                 "pending_sendings WHERE ? IS NULL OR order_id = ? "
                                 "ORDER BY order_id, kind DESC"));
    // Bound to both placeholders: a null makes the first test true for every row, while 12 makes
    // it false and leaves order_id = 12 to decide.
    const QVariant order = orderId ? QVariant(*orderId) : QVariant(QMetaType::fromType<int>());
    query.addBindValue(order);
    query.addBindValue(order);
    return readRows(query, QStringLiteral("read pending sendings"));
}

// A second sending of the same kind for the same order replaces the first, key and body included.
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

void LocalStorage::startKitchenSending(const PendingSending& sending,
                                       const std::vector<ProductModel>& portions) const {
    // The selection is rewritten before putPendingSending checks the schema; if that throws, the
    // transaction has to undo the removal or the dishes would be in neither place.
    inTransaction([&] {
        removeSentPortions(sending.orderId, portions);
        putPendingSending(sending);
    });
}

void LocalStorage::returnKitchenSending(int orderId,
                                        const std::vector<ProductModel>& portions) const {
    inTransaction([&] {
        putBackPortions(orderId, portions);
        deletePendingSending(sending_kind::order, orderId);
    });
}

void LocalStorage::settleSending(const QString& kind, int orderId,
                                 const PendingSending& ticket) const {
    inTransaction([&] {
        deletePendingSending(kind, orderId);
        QSqlQuery query = sendingsQuery();
        // The idempotency key is the primary key, so writing the same ticket again replaces its
        // row. The replacement gets a new rowid, which places it last in getUnprintedTickets.
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO unprinted_tickets"
                                     "(idempotency_key, kind, order_id, body) VALUES(?, ?, ?, ?)"));
        // The key is bound first here, unlike in putPendingSending, to match this statement's
        // column order.
        query.addBindValue(text(ticket.key));
        query.addBindValue(text(ticket.kind));
        query.addBindValue(ticket.orderId);
        query.addBindValue(text(ticket.body));
        run(query, QStringLiteral("write unprinted ticket"));
    });
}

std::vector<PendingSending> LocalStorage::getUnprintedTickets(std::optional<int> orderId) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(
        QStringLiteral("SELECT kind, order_id, idempotency_key, body FROM "
                       "unprinted_tickets WHERE ? IS NULL OR order_id = ? ORDER BY rowid"));
    const QVariant order = orderId ? QVariant(*orderId) : QVariant(QMetaType::fromType<int>());
    query.addBindValue(order);
    query.addBindValue(order);
    return readRows(query, QStringLiteral("read unprinted tickets"));
}

// A key with no ticket deletes nothing and is not an error.
void LocalStorage::deleteUnprintedTicket(const QString& key) const {
    QSqlQuery query = sendingsQuery();
    query.prepare(QStringLiteral("DELETE FROM unprinted_tickets WHERE idempotency_key = ?"));
    query.addBindValue(text(key));
    run(query, QStringLiteral("delete unprinted ticket"));
}
