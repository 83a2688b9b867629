#pragma once

// The C++ side of the screens, driven from Qt Quick tests: server answers by path, the
// reachability result, the device store and the selected order.
//
//   import ZadiravTest
//   TestBackend.reset()
//   TestBackend.answer("/v2/list-table-using", 200, JSON.stringify({...}))
//   TestBackend.reachable = false
//   compare(TestBackend.requestCount("/v1/make-dine-in-orders"), 1)
//
// Paths are matched against the end of the request's path; an unknown path answers 404.
// Answers arrive on a later turn of the event loop, as a network's do.
// reset() keeps the shared values alive (QML holds them) and puts them back to the start.

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class FixedPinger;
class RouteTransport;

class TestBackend : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reachable READ reachable WRITE setReachable NOTIFY reachableChanged)
    // How often the server's host was checked since reset().
    Q_PROPERTY(int pings READ pings)

public:
    explicit TestBackend(QObject* parent = nullptr);

    bool reachable() const;
    int pings() const;
    void setReachable(bool reachable);

    Q_INVOKABLE void reset();
    Q_INVOKABLE void answer(const QString& path, int status, const QString& body);
    // The next request stays unanswered until release() answers it.
    // Printer checks succeed until the next reset (otherwise they open real connections).
    Q_INVOKABLE void makePrintersReachable();
    Q_INVOKABLE void hangNext();
    Q_INVOKABLE void release(int status, const QString& body);
    // How often the selected order is read again while the home screen is shown (an hour
    // after reset(), so screens under test do not poll unasked).
    Q_INVOKABLE void setPollInterval(int ms);
    // What the footer shows about the server, without waiting for a request to fail.
    Q_INVOKABLE void setServerReachable(bool reachable);
    Q_INVOKABLE int requestCount(const QString& path) const;
    // Whether a qrc: address names a file compiled into the app.
    Q_INVOKABLE static bool resourceExists(const QUrl& url);
    // The controls of a screen (an item or a popup) a screen reader could not name.
    Q_INVOKABLE static QStringList unnamedControls(QObject* screen);
    // What a screen reader says an item is.
    Q_INVOKABLE static QString spokenName(QObject* item);
    // Where layout tests save what they draw, for a developer to look at: the folder named by
    // ZADIRAV_SCREENSHOTS, "" (nothing saved) when unset.
    Q_INVOKABLE static QString screenshotFolder();
    // The body of the last request to this path, parsed; undefined when there was none.
    Q_INVOKABLE QVariant lastBody(const QString& path) const;
    // The Idempotency-Key of the last request to this path; "" when it had none.
    Q_INVOKABLE QString lastKey(const QString& path) const;

    Q_INVOKABLE void selectOrder(int id, const QString& name);
    Q_INVOKABLE void clearOrder();
    Q_INVOKABLE void setTypeOrder(int typeOrder);
    Q_INVOKABLE int typeOrder() const;
    Q_INVOKABLE void setEnableOrderOnline(bool enabled);
    // A login record as the server sends it; the shared login value is reloaded.
    Q_INVOKABLE void storeLogin(const QString& json);
    // One portion of the dish (a ProductModel in JSON) for the selected order.
    Q_INVOKABLE void addDish(const QString& productJson);
    Q_INVOKABLE void addHistory(int orderId, const QString& entryJson);
    // A sending kept with its key (kind "order" or "cancel") or a ticket still to print, as
    // the sending flow stores them.
    Q_INVOKABLE void keepSending(const QString& kind, int orderId, const QString& key,
                                 const QString& body);
    Q_INVOKABLE void keepUnprintedTicket(const QString& kind, int orderId, const QString& key,
                                         const QString& body);
    // The stored discount choices of every order, as the JSON text of their list.
    Q_INVOKABLE void storePolicyCheckout(const QString& json);
    // The cloud store's ready-made configurations (the JSON text of their list); "" leaves the
    // cloud uninitialised, as in a build without cloud settings.
    Q_INVOKABLE void offerConfigs(const QString& json);
    Q_INVOKABLE QString storedApiUrl() const;

signals:
    void reachableChanged();

private:
    std::shared_ptr<RouteTransport> m_transport;
    std::shared_ptr<FixedPinger> m_pinger;
};

// Makes TestBackend importable as the singleton of module ZadiravTest.
void registerQmlTestBackend();
