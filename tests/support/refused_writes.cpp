/*
 * Makes chosen writes fail by giving the table SQLite triggers that abort them, and drops the
 * triggers in the destructor. Connection and trigger names are fixed, so only one instance may
 * live at a time.
 */
#include "refused_writes.h"

#include "core/storages/local_storage.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString connectionName = QStringLiteral("support-staff");

} // namespace

RefusedWrites::RefusedWrites(const QString& table, const QString& condition) {
    localStorageProvider().getToken(); // the tables exist
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(LocalStorage::databasePath());
    db.open();
    QSqlQuery query(db);
    // A trigger covers one kind of statement, so inserts and updates need one each.
    for (const char* change : {"INSERT", "UPDATE"})
        query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 WHEN %3 BEGIN "
                                  "SELECT RAISE(ABORT, 'disk I/O error'); END")
                       .arg(QLatin1String(change), table, condition));
}

RefusedWrites::~RefusedWrites() {
    {
        // The inner block destroys the query before removeDatabase(), which needs the connection
        // to be out of use.
        QSqlQuery query(QSqlDatabase::database(connectionName));
        query.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_INSERT"));
        query.exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_UPDATE"));
    }
    QSqlDatabase::database(connectionName).close();
    QSqlDatabase::removeDatabase(connectionName);
}
