#include "qml_test_backend.h"

#include "accessibility_audit.h"
#include "base/state/delay.h"
#include "configs/api_config.h"
#include "core/network/keyed_servers.h"
#include "core/network/rest_client.h"
#include "core/network/server_connection.h"
#include "core/services/local_network_service.h"
#include "core/services/printer_check.h"
#include "core/storages/local_storage.h"
#include "fake_cloud.h"
#include "fixed_pinger.h"
#include "session/app_providers.h"
#include "ui/pages/home/home_notifier.h"
#include "ui/pages/home/home_providers.h"
#include "ui/pages/home/open_order_refresh.h"
#include "ui/pages/home/order_type_view_model.h"

#include <QCoroSignal>
#include <QFile>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <utility>

namespace {
const QString base = QStringLiteral("http://server.test/api");
} // namespace

// Every printer answers.
class ReachablePrinters : public PrinterProbe {
public:
    QCoro::Task<bool> canConnect(QString, int) override { co_return true; }
};

class RouteTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    QHash<QString, QPair<int, QString>> answers;
    QList<HttpRequest> calls;
    int hanging = 0;

    // Counts reset(): a request made before it is never answered, so what one test started
    // (a refresh after a payment, a hung request) cannot land in the next one.
    int generation = 0;

    QCoro::Task<HttpResponse> send(HttpRequest request) override {
        calls.append(request);
        const int asked = generation;
        const QString path = QUrl(request.url).path();
        HttpResponse response{404, QByteArray("{}"), {}};
        if (hanging > 0) {
            --hanging;
            co_await qCoro(this, &RouteTransport::released);
            response = m_released;
        } else {
            co_await delay(std::chrono::milliseconds(0));
            for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
                if (path.endsWith(it.key())) {
                    response = HttpResponse{it->first, it->second.toUtf8(), {}};
                    break;
                }
            }
        }
        if (asked != generation)
            co_await qCoro(this, &RouteTransport::never);
        // Like the demo server: a keyed request's key comes back, the sign of a server that
        // honours keys.
        const QByteArray key = headerValue(request.headers, "Idempotency-Key");
        if (!key.isEmpty())
            response.headers.append({"Idempotency-Key", key});
        co_return response;
    }

    void release(const HttpResponse& response) {
        m_released = response;
        emit released();
    }

signals:
    void released();
    void never();

private:
    HttpResponse m_released;
};

TestBackend::TestBackend(QObject* parent)
    : QObject(parent)
    , m_transport(std::make_shared<RouteTransport>())
    , m_pinger(std::make_shared<FixedPinger>()) {
    reset();
}

bool TestBackend::reachable() const {
    return m_pinger->reachable;
}

int TestBackend::pings() const {
    return m_pinger->pings;
}

void TestBackend::setReachable(bool reachable) {
    if (reachable == m_pinger->reachable)
        return;
    m_pinger->reachable = reachable;
    emit reachableChanged();
}

void TestBackend::reset() {
    ApiConfig::changeApi(base);
    restClient().setTransport(m_transport);
    LocalNetworkService::setPinger(m_pinger);
    PrinterCheck::setProbe(nullptr);
    ++m_transport->generation;
    keyed_servers::forget();
    m_transport->calls.clear();
    m_transport->answers.clear();
    m_transport->hanging = 0;
    m_pinger->pings = 0;
    setReachable(true);
    ServerConnection::instance().setReachable(true);
    // Screens under test poll only when a test asks for it.
    OpenOrderRefresh::setInterval(std::chrono::hours(1));
    const LocalStorage& storage = localStorageProvider();
    for (const char* key :
         {LocalStorage::productsSelectingKey, LocalStorage::orderTime, LocalStorage::dataLogin,
          LocalStorage::enableOrderOnline, LocalStorage::policyForCheckout})
        storage.remove(key);
    storage.setTypeOrderWaiter(2);
    // Sendings kept or tickets left by an earlier screen test (they keep them for order 41)
    // would go out with the next press.
    for (const QString& kind : {sending_kind::order, sending_kind::cancel, sending_kind::payment})
        storage.deletePendingSending(kind, 41);
    for (const PendingSending& ticket : storage.getUnprintedTickets())
        storage.deleteUnprintedTicket(ticket.key);
    homeProvider().reset();
    userInfoProvider().refresh();
    typeOrderWaiterProvider().refresh();
}

void TestBackend::answer(const QString& path, int status, const QString& body) {
    m_transport->answers.insert(path, {status, body});
}

void TestBackend::makePrintersReachable() {
    PrinterCheck::setProbe(std::make_shared<ReachablePrinters>());
}

void TestBackend::setPollInterval(int ms) {
    OpenOrderRefresh::setInterval(std::chrono::milliseconds(ms));
}

void TestBackend::setServerReachable(bool reachable) {
    ServerConnection::instance().setReachable(reachable);
}

void TestBackend::hangNext() {
    ++m_transport->hanging;
}

void TestBackend::release(int status, const QString& body) {
    m_transport->release({status, body.toUtf8(), {}});
}

QStringList TestBackend::unnamedControls(QObject* screen) {
    return ::unnamedControls(screen);
}

QString TestBackend::spokenName(QObject* item) {
    return ::spokenName(qobject_cast<QQuickItem*>(item));
}

QString TestBackend::screenshotFolder() {
    return qEnvironmentVariable("ZADIRAV_SCREENSHOTS");
}

bool TestBackend::resourceExists(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc") && QFile::exists(QLatin1Char(':') + url.path());
}

int TestBackend::requestCount(const QString& path) const {
    int count = 0;
    for (const HttpRequest& request : m_transport->calls)
        count += QUrl(request.url).path().endsWith(path) ? 1 : 0;
    return count;
}

QVariant TestBackend::lastBody(const QString& path) const {
    for (auto it = m_transport->calls.crbegin(); it != m_transport->calls.crend(); ++it) {
        if (QUrl(it->url).path().endsWith(path))
            return QJsonDocument::fromJson(it->body).toVariant();
    }
    return {};
}

QString TestBackend::lastKey(const QString& path) const {
    for (auto it = m_transport->calls.crbegin(); it != m_transport->calls.crend(); ++it) {
        if (QUrl(it->url).path().endsWith(path))
            return QString::fromUtf8(headerValue(it->headers, "Idempotency-Key"));
    }
    return {};
}

void TestBackend::selectOrder(int id, const QString& name) {
    homeProvider().changeOrderSelect(OrderModel{id, name, QStringLiteral("misc")});
}

void TestBackend::clearOrder() {
    homeProvider().changeOrderSelect(std::nullopt);
}

void TestBackend::setTypeOrder(int typeOrder) {
    localStorageProvider().setTypeOrderWaiter(typeOrder);
    typeOrderWaiterProvider().refresh();
}

int TestBackend::typeOrder() const {
    return localStorageProvider().getTypeOrderWaiter();
}

void TestBackend::setEnableOrderOnline(bool enabled) {
    localStorageProvider().setEnableOrderOnline(enabled);
}

void TestBackend::storeLogin(const QString& json) {
    localStorageProvider().setDataLogin(rec::fromJson<LoginRepository>(rec::parse(json)));
    userInfoProvider().refresh();
}

void TestBackend::addDish(const QString& productJson) {
    const auto& order = homeProvider().state().orderSelect;
    localStorageProvider().updateProductsSelecting(
        order ? order->id : 0, rec::fromJson<ProductModel>(rec::parse(productJson)));
    productsSelectingByOrderProvider().refresh();
}

void TestBackend::addHistory(int orderId, const QString& entryJson) {
    localStorageProvider().updateOrderTime(
        orderId, rec::fromJson<ProductOrderTimeModel>(rec::parse(entryJson)));
}

void TestBackend::keepSending(const QString& kind, int orderId, const QString& key,
                              const QString& body) {
    localStorageProvider().putPendingSending({kind, orderId, key, body});
}

void TestBackend::keepUnprintedTicket(const QString& kind, int orderId, const QString& key,
                                      const QString& body) {
    localStorageProvider().settleSending(kind, orderId, {kind, orderId, key, body});
}

void TestBackend::storePolicyCheckout(const QString& json) {
    localStorageProvider().writeText(LocalStorage::policyForCheckout, json);
}

void TestBackend::offerConfigs(const QString& json) {
    if (json.isEmpty()) {
        setCloudStore(nullptr);
        return;
    }
    auto cloud = std::make_shared<FakeCloud>();
    int index = 0;
    for (const rec::Json& config : rec::parse(json))
        cloud->put(QStringLiteral("configs/%1").arg(index++), config);
    setCloudStore(cloud);
}

QString TestBackend::storedApiUrl() const {
    return localStorageProvider().getApiUrl();
}

void registerQmlTestBackend() {
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    qmlRegisterSingletonType<TestBackend>(
        "ZadiravTest", 1, 0, "TestBackend",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestBackend; });
}

#include "qml_test_backend.moc"
