#pragma once

// The shared values of the setup screen: the offered ready-made configurations (live from
// the cloud collection "configs") and the configuration remembered on the device.

#include "base/models/restaurant_config_model.h"
#include "base/state/async_value.h"
#include "core/services/cloud_store.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

class Config2Notifier;

// The configurations a snapshot offers, in its order: neither local nor inactive (a missing
// flag counts as false). Throws rec::DecodeError when a document does not fit.
std::vector<RestaurantConfigModel> offeredConfigs(const QList<CloudDocument>& documents);

// The configurations whose name contains the keyword, both in lower case.
std::vector<RestaurantConfigModel>
filterByKeyword(const std::vector<RestaurantConfigModel>& configs, const QString& keyword);

// The text of the confirmation shown before a configuration is applied.
QString restaurantConfigSummary(const RestaurantConfigModel& config);

// A live list: each snapshot of the collection replaces it. A failure of the store, or a
// document that does not fit, is its error; refresh() subscribes again.
class RestaurantConfigsStream : public AsyncValue {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")

public:
    explicit RestaurantConfigsStream(QObject* parent = nullptr);

    const std::optional<std::vector<RestaurantConfigModel>>& value() const { return m_value; }
    QVariant data() const override;
    void refresh() override;

private:
    void onSnapshot(const QList<CloudDocument>& documents);
    void onFailed(const QString& error);

    QPointer<CloudWatch> m_watch;
    std::optional<std::vector<RestaurantConfigModel>> m_value;
};

RestaurantConfigsStream& restaurantConfigsProvider();
// Ends the subscription; the next use subscribes afresh.
void disposeRestaurantConfigsProvider();

// The configuration remembered on the device, or nothing.
Async<std::optional<RestaurantConfigModel>>& restaurantConfigProvider();

// The setup screen's state holder; every opening of the screen gets a fresh one.
Config2Notifier& configProvider();
void disposeConfigProvider();
