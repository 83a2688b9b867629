#include "string_config_qml.h"

#include "string_config.h"

StringConfigQml::StringConfigQml(QObject* parent)
    : QQmlPropertyMap(this, parent) {
#define ZADIRAV_TEXT_ENTRY(name, text) insert(QStringLiteral(#name), StringConfig::name);
    ZADIRAV_TEXTS(ZADIRAV_TEXT_ENTRY)
#undef ZADIRAV_TEXT_ENTRY
    freeze();
}
