#pragma once

// The device's store refusing some writes, as a full or failing disk would: support staff's own
// connection adds triggers that the app's connection then runs into. Removed when it goes.
//
//   RefusedWrites refused(QStringLiteral("preferences"), QStringLiteral("NEW.key = 'order_time'"));

#include <QString>

class RefusedWrites {
public:
    // Inserts and updates of `table` rows for which `condition` holds fail.
    RefusedWrites(const QString& table, const QString& condition);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // Writes of one preferences key fail.
    static QString keyIs(const QString& key) { return QStringLiteral("NEW.key = '%1'").arg(key); }
};
