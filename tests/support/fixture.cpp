#include "fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

QByteArray readFixture(const QString& name) {
    const QString dir = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath();
    QFile file(dir + QStringLiteral("/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}
