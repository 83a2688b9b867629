#pragma once

// Keeps the most recent exchanges of the REST transport in memory for inspection on the
// device. Secrets are masked before anything is kept; nothing is ever written out.

#include "http_transport.h"

#include <QDateTime>
#include <QList>
#include <optional>

struct HttpExchange {
    int id = 0;
    QDateTime startedAt;
    QByteArray method;
    QString url;
    HttpHeaders requestHeaders;
    QByteArray requestBody;
    std::optional<int> statusCode;
    HttpHeaders responseHeaders;
    QByteArray responseBody;
    std::optional<QString> error;
};

class HttpInspector {
public:
    static constexpr int defaultCapacity = 100;
    // A longer body (a whole menu) is kept as its beginning: masking reads all of what is kept,
    // and that runs on the screen's thread.
    static constexpr qsizetype maxKeptBody = 64 * 1024;

    // Returns the exchange id to complete later.
    int recordRequest(const HttpRequest& request);
    void recordResponse(int id, const HttpResponse& response);
    void recordError(int id, const QString& error);

    // Oldest first.
    QList<HttpExchange> exchanges() const { return m_exchanges; }
    void clear() { m_exchanges.clear(); }
    void setCapacity(int capacity);

    static constexpr const char* mask = "***";
    static HttpHeaders redactHeaders(const HttpHeaders& headers);
    // JSON bodies: every value under a key naming a password or token is masked.
    static QByteArray redactBody(const QByteArray& body);
    // What is kept of a body: masked, and cut to maxKeptBody.
    static QByteArray keptBody(const QByteArray& body);

private:
    HttpExchange* find(int id);
    void trim();

    QList<HttpExchange> m_exchanges;
    int m_capacity = defaultCapacity;
    int m_nextId = 1;
};

// The app-wide inspector the REST transport reports to.
HttpInspector& httpInspector();
