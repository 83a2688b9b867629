/*
 * Creates and shares the objects behind the setup screen, each kept in the Registry under a fixed
 * key. RestaurantConfigsStream subscribes to the cloud collection as soon as it is built, passes
 * each snapshot through offeredConfigs() and publishes the result as loading, data or error.
 * ConfigProviders hands the same objects to QML and disposes of them when the screen closes.
 */
#include "config_providers.h"

#include "base/state/registry.h"
#include "config_notifier.h"
#include "config_providers_qml.h"
#include "core/services/firestore_service.h"
#include "core/storages/local_storage.h"

#include <QJSEngine>

namespace {

const QString configsKey = QStringLiteral("restaurantConfigsProvider");
const QString configKey = QStringLiteral("configProvider");

} // namespace

std::vector<RestaurantConfigModel> offeredConfigs(const QList<CloudDocument>& documents) {
    std::vector<RestaurantConfigModel> offered;
    for (const CloudDocument& document : documents) {
        // One document that does not fit throws out of the loop, so the whole snapshot is refused
        // rather than shown in part.
        RestaurantConfigModel config = rec::decode<RestaurantConfigModel>(
            document.data, "RestaurantConfigModel(" + document.path.toStdString() + ")");
        // A document with active true and no isLocal is kept; one without active is skipped, and
        // so is one with both flags true.
        if (config.isLocal.value_or(false) || !config.active.value_or(false))
            continue;
        offered.push_back(std::move(config));
    }
    return offered;
}

std::vector<RestaurantConfigModel>
filterByKeyword(const std::vector<RestaurantConfigModel>& configs, const QString& keyword) {
    const QString wanted = keyword.toLower();
    std::vector<RestaurantConfigModel> passing;
    for (const RestaurantConfigModel& config : configs) {
        // An empty keyword is contained in every name, so it passes the full list. Lower-casing
        // keeps accents: "lau" does not find "Lẩu".
        if (config.name.toLower().contains(wanted))
            passing.push_back(config);
    }
    return passing;
}

QString restaurantConfigSummary(const RestaurantConfigModel& config) {
    return QStringLiteral("🏠 ") + config.name + QStringLiteral("\n\n⛳︎ ") + config.address +
           QStringLiteral("\n\n🌐 ") +
           (config.orderOnline ? QStringLiteral("CÓ") : QStringLiteral("KHÔNG")) +
           QStringLiteral(" bán online\n            ");
}

RestaurantConfigsStream::RestaurantConfigsStream(QObject* parent)
    : AsyncValue(parent) {
    refresh();
}

QVariant RestaurantConfigsStream::data() const {
    return m_value ? rec::variant(*m_value) : QVariant();
}

void RestaurantConfigsStream::refresh() {
    // Deleting the old watch first ends its signals, so a late snapshot of it cannot overwrite the
    // new state. On the first call there is none, and deleting null does nothing.
    delete m_watch;
    m_value.reset();
    publish(Loading);
    m_watch = cloudStore().watchCollection(FirestoreService::getRestaurantConfigsRef(), this);
    connect(m_watch, &CloudWatch::snapshot, this, &RestaurantConfigsStream::onSnapshot);
    connect(m_watch, &CloudWatch::failed, this, &RestaurantConfigsStream::onFailed);
}

void RestaurantConfigsStream::onSnapshot(const QList<CloudDocument>& documents) {
    try {
        // Assigned before publishing, because listeners read value() as soon as they are told of
        // the change.
        m_value = offeredConfigs(documents);
        publish(Data);
    } catch (const std::exception& e) {
        // Keep watching: repairing the document brings the list back.
        m_value.reset();
        publish(Error, errorText(e));
    }
}

void RestaurantConfigsStream::onFailed(const QString& error) {
    // A failed subscription ends; only a retry subscribes again.
    m_watch->disconnect(this);
    // This slot runs inside a signal of the watch, so the watch must not be deleted before that
    // signal returns.
    m_watch->deleteLater();
    // Cleared before publishing: a listener that answers the error with refresh() at once would
    // otherwise delete the watch in the middle of its signal.
    m_watch = nullptr;
    m_value.reset();
    publish(Error, error);
}

RestaurantConfigsStream& restaurantConfigsProvider() {
    return Registry::instance().get<RestaurantConfigsStream>(
        configsKey, [] { return new RestaurantConfigsStream; });
}

void disposeRestaurantConfigsProvider() {
    Registry::instance().dispose(configsKey);
}

Async<std::optional<RestaurantConfigModel>>& restaurantConfigProvider() {
    using Value = Async<std::optional<RestaurantConfigModel>>;
    return Registry::instance().get<Value>(QStringLiteral("restaurantConfigProvider"), [] {
        return new Value([]() -> QCoro::Task<std::optional<RestaurantConfigModel>> {
            co_return localStorageProvider().getRestaurantConfig();
        });
    });
}

Config2Notifier& configProvider() {
    return Registry::instance().get<Config2Notifier>(configKey, [] { return new Config2Notifier; });
}

void disposeConfigProvider() {
    Registry::instance().dispose(configKey);
}

Config2Notifier* ConfigProviders::openConfig() {
    // Disposing first keeps the keyword and unsaved entries of an earlier opening out of the new
    // one.
    disposeConfigProvider();
    Config2Notifier* notifier = &configProvider();
    // QML takes ownership of a parentless object returned by an invokable method and may
    // garbage-collect it, while the registry still refers to it.
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

void ConfigProviders::closeConfig() {
    disposeConfigProvider();
    disposeRestaurantConfigsProvider();
}

RestaurantConfigsStream* ConfigProviders::restaurantConfigs() {
    RestaurantConfigsStream* stream = &restaurantConfigsProvider();
    QJSEngine::setObjectOwnership(stream, QJSEngine::CppOwnership);
    return stream;
}

void ConfigProviders::disposeRestaurantConfigs() {
    disposeRestaurantConfigsProvider();
}
