#pragma once

// The device store's one SQLite connection and its schema, shared by the store's files.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

namespace store_db {

// Opened on first use (and after LocalStorage::setDatabasePath), its schema brought up to date.
QSqlDatabase connection();

[[noreturn]] void fail(const QString& what, const QSqlError& error);
void exec(QSqlQuery& query, const QString& sql);

// The tables this app adds next to preferences, created by numbered steps keyed on
// PRAGMA user_version, all in one transaction (store_schema.cpp). A store written by a newer
// app is left as it is.
void migrate(QSqlDatabase& db);
// Throws StorageError when a newer app wrote the store: its tables may not be what this app
// reads and writes. The preferences table stays usable.
void requireKnownSchema(QSqlDatabase& db);
// The schema version this app creates.
int latestSchemaVersion();

} // namespace store_db
