// The test framework with the core's common headers, parsed once for every test executable.
#pragma once

// Through the include path: a relative path would put the checkout's own folder into the
// precompiled header, and no other clone could reuse it from the compiler cache.
#include <precompiled.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
