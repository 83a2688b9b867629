/*
 * Gives the tests an application name of their own, from which Qt derives its standard paths, and
 * clears shared state and database files between cases.
 */
#include "test_setup.h"

#include "base/state/registry.h"
#include "core/network/server_connection.h"
#include "core/storages/local_storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

void prepareTestEnvironment() {
    QCoreApplication::setOrganizationName(QStringLiteral("radavoz"));
    QCoreApplication::setApplicationName(QStringLiteral("zadirav-ave-test"));
}

void resetDevice() {
    Registry::instance().clear();
    ServerConnection::instance().setReachable(true);
    const QString path = LocalStorage::databasePath();
    LocalStorage::setDatabasePath(path); // closes the connection
    // SQLite can hold recent writes in the -wal file, so it goes too.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(suffix));
}
