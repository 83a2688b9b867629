#pragma once

#include <QString>

// A fresh device store in a temporary folder; call before touching storage.
void prepareTestEnvironment();
// Empties the device store and the shared state between test cases.
void resetDevice();
