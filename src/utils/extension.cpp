#include "extension.h"

bool parseBool(const QString& text) {
    return text.toLower() == QLatin1String("true");
}
