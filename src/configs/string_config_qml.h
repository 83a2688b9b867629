#pragma once

#include "string_config.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML's view of StringConfig: one constant property per text, named as in C++, so the QML
// tools know every name.
class StringConfigQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StringConfig)
    QML_SINGLETON
#define ZADIRAV_TEXT_PROPERTY(name, text) Q_PROPERTY(QString name READ name CONSTANT)
    ZADIRAV_TEXTS(ZADIRAV_TEXT_PROPERTY)
#undef ZADIRAV_TEXT_PROPERTY

public:
    using QObject::QObject;
#define ZADIRAV_TEXT_GETTER(name, text)                                                            \
    QString name() const {                                                                         \
        return StringConfig::name;                                                                 \
    }
    ZADIRAV_TEXTS(ZADIRAV_TEXT_GETTER)
#undef ZADIRAV_TEXT_GETTER
};
