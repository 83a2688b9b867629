#pragma once

#include <QQmlPropertyMap>
#include <QtQml/qqmlregistration.h>

// QML's view of StringConfig: one read-only property per text, named as in C++.
class StringConfigQml : public QQmlPropertyMap {
    Q_OBJECT
    QML_NAMED_ELEMENT(StringConfig)
    QML_SINGLETON

public:
    explicit StringConfigQml(QObject* parent = nullptr);
};
