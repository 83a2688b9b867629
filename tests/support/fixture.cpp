#include "fixture.h"

#include <QFile>
#include <QtGlobal>

QByteArray readFixture(const QString& name) {
    QFile file(QStringLiteral(FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}
