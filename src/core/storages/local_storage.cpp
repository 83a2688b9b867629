#include "local_storage.h"

#include "store_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

const QString connectionName = QStringLiteral("zadirav_preferences");
QString overriddenPath;

using store_db::exec;
using store_db::fail;

// The store holds the login token: owner-only, whoever created the files (support staff seed
// it with sqlite3 under their umask), and so is the folder it lives in.
void restrictToOwner(const QString& path) {
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (QFileInfo::exists(file) && !QFile::setPermissions(file, ownerOnly))
            throw StorageError(("cannot restrict " + file).toStdString());
}

QSqlDatabase open() {
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            return db;
    }
    const QString path = LocalStorage::databasePath();
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner))
        throw StorageError(("cannot restrict " + folder).toStdString());
    if (!QFileInfo::exists(path)) {
        // Created owner-only before SQLite opens it; its -wal and -shm take the file's mode.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw StorageError(("cannot create " + path).toStdString());
    }
    restrictToOwner(path);
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        fail(QStringLiteral("open ") + path, db.lastError());
    QSqlQuery query(db);
    exec(query, QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(query, QStringLiteral("PRAGMA synchronous=FULL"));
    exec(query,
         QStringLiteral("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)"));
    store_db::migrate(db);
    // Companions left over from an earlier writer keep their own mode until changed here.
    restrictToOwner(path);
    return db;
}

std::optional<QVariant> read(const char* key) {
    QSqlQuery query(open());
    query.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
    query.addBindValue(QString::fromLatin1(key));
    if (!query.exec())
        fail(QStringLiteral("read"), query.lastError());
    if (!query.next())
        return std::nullopt;
    return query.value(0);
}

void write(const char* key, const QVariant& value) {
    QSqlQuery query(open());
    query.prepare(QStringLiteral("INSERT INTO preferences(key, value) VALUES(?, ?) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    query.addBindValue(QString::fromLatin1(key));
    query.addBindValue(value);
    if (!query.exec())
        fail(QStringLiteral("write"), query.lastError());
}

[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw StorageError(std::string("stored value of \"") + key + "\" is not " + expected);
}

} // namespace

namespace store_db {

QSqlDatabase connection() {
    return open();
}

void fail(const QString& what, const QSqlError& error) {
    throw StorageError((what + QStringLiteral(": ") + error.text()).toStdString());
}

void exec(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        fail(sql, query.lastError());
}

} // namespace store_db

QString LocalStorage::databasePath() {
    if (!overriddenPath.isEmpty())
        return overriddenPath;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/storage.sqlite");
}

void LocalStorage::setDatabasePath(const QString& path) {
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    overriddenPath = path;
}

std::optional<QString> LocalStorage::readText(const char* key) const {
    const auto value = read(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() != QMetaType::QString)
        wrongType(key, "a text");
    return value->toString();
}

std::optional<qint64> LocalStorage::readInt(const char* key) const {
    const auto value = read(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() != QMetaType::LongLong && value->typeId() != QMetaType::Int)
        wrongType(key, "an integer");
    return value->toLongLong();
}

std::optional<bool> LocalStorage::readBool(const char* key) const {
    const auto value = readInt(key);
    if (!value)
        return std::nullopt;
    if (*value != 0 && *value != 1)
        wrongType(key, "a boolean");
    return *value == 1;
}

void LocalStorage::writeText(const char* key, const QString& value) const {
    // A null QString would be bound as SQL NULL; the key holds text, "" when empty.
    write(key, value.isNull() ? QStringLiteral("") : value);
}
void LocalStorage::writeInt(const char* key, qint64 value) const {
    write(key, value);
}
void LocalStorage::writeBool(const char* key, bool value) const {
    write(key, qint64(value ? 1 : 0));
}

void LocalStorage::inTransaction(const std::function<void()>& changes) const {
    // A transaction inside another is part of it: SQLite has no nested BEGIN.
    static int depth = 0;
    if (depth > 0) {
        changes();
        return;
    }
    QSqlQuery query(open());
    exec(query, QStringLiteral("BEGIN IMMEDIATE"));
    ++depth;
    try {
        changes();
        exec(query, QStringLiteral("COMMIT"));
    } catch (...) {
        --depth;
        query.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    --depth;
}

void LocalStorage::remove(const char* key) const {
    QSqlQuery query(open());
    query.prepare(QStringLiteral("DELETE FROM preferences WHERE key = ?"));
    query.addBindValue(QString::fromLatin1(key));
    if (!query.exec())
        fail(QStringLiteral("remove"), query.lastError());
}

void LocalStorage::clearCache() const {
    writeText(policyForCheckout, QStringLiteral("[]"));
    writeText(productsSelectingKey, QStringLiteral("[]"));
}

QString LocalStorage::getListText(const char* key) const {
    return readText(key).value_or(QStringLiteral("[]"));
}

QString LocalStorage::getToken() const {
    return readText(token).value_or(QString());
}
void LocalStorage::setToken(const QString& value) const {
    writeText(token, value);
}

std::optional<LoginRepository> LocalStorage::getDataLogin() const {
    const auto text = readText(dataLogin);
    if (!text)
        return std::nullopt;
    return rec::fromJsonText<LoginRepository>(*text);
}

void LocalStorage::setDataLogin(const LoginRepository& value) const {
    writeText(dataLogin, rec::toJsonText(value));
}

QString LocalStorage::getApiUrl() const {
    return readText(apiUrlConfig).value_or(QString());
}
void LocalStorage::setApiUrl(const QString& value) const {
    writeText(apiUrlConfig, value);
}

int LocalStorage::getStyle() const {
    return int(readInt(appStyle).value_or(1));
}
void LocalStorage::changeStyle(int value) const {
    writeInt(appStyle, value);
}

bool LocalStorage::getEnableOrderOnline() const {
    return readBool(enableOrderOnline).value_or(false);
}
void LocalStorage::setEnableOrderOnline(bool value) const {
    writeBool(enableOrderOnline, value);
}

int LocalStorage::getTypeOrderWaiter() const {
    return int(readInt(typeOrderWaiter).value_or(0));
}
void LocalStorage::setTypeOrderWaiter(int value) const {
    writeInt(typeOrderWaiter, value);
}

std::optional<int> LocalStorage::getDeviceId() const {
    const auto value = readInt(deviceId);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}
void LocalStorage::setDeviceId(int value) const {
    writeInt(deviceId, value);
}
