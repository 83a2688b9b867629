#pragma once

#include <QByteArray>
#include <QString>

// The bytes of tests/support/fixtures/<name>; fails the test run when the file is missing.
QByteArray readFixture(const QString& name);
