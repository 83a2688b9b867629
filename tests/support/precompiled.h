// The test framework with the core's common headers, parsed once for every test executable.
#pragma once

#include "../../src/precompiled.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
