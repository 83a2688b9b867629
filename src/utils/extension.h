#pragma once

#include <QString>

// True exactly when the text in lower case is "true".
bool parseBool(const QString& text);
