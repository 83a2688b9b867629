#pragma once

#include "config_notifier.h"
#include "config_providers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The setup screen's shared values for QML.
class ConfigProviders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A fresh state holder for a newly opened setup screen.
    Q_INVOKABLE Config2Notifier* openConfig();
    // The setup screen has closed: its state holder and subscription go.
    Q_INVOKABLE void closeConfig();
    Q_INVOKABLE RestaurantConfigsStream* restaurantConfigs();
    Q_INVOKABLE void disposeRestaurantConfigs();
};
