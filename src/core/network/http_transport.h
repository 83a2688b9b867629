#pragma once

// The HTTP seam: the real transport runs on one long-lived QNetworkAccessManager; tests
// script answers through FakeTransport (tests/support).

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <stdexcept>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    HttpHeaders headers;
};

struct HttpRequest {
    QByteArray method; // "GET", "POST", "PATCH", ...
    QString url;
    QByteArray body;
    HttpHeaders headers;
};

// A failure of the transport itself (no network, refused, name not found, broken
// connection, TLS). what() is the platform's own wording. Program errors are other types.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The connection was never made (refused, host not found): the request cannot have reached
// the server, so sending it again cannot apply it twice.
class ConnectionNotMade : public NetworkError {
public:
    using NetworkError::NetworkError;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Yields any whole answer that has an HTTP status; throws NetworkError when there is none
    // or it broke on its way (cut short, reset).
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;

    QCoro::Task<HttpResponse> get(QString url, HttpHeaders headers = {});
    QCoro::Task<HttpResponse> post(QString url, QByteArray body, HttpHeaders headers = {});
};

// The platform's client: one QNetworkAccessManager for the whole run; TLS always verified.
std::shared_ptr<HttpTransport> platformHttpTransport();

// Case-insensitive header lookup; an empty result when absent.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name);
