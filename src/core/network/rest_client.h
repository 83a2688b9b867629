#pragma once

// The one authenticated client for the restaurant's REST server. Every request carries the
// default headers built from AppHelper at the moment it starts; an answer that takes longer
// than the time-out is replaced by a made-up 408 (the request itself keeps running).

#include "http_transport.h"

#include <chrono>
#include <memory>

class RestClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{std::chrono::seconds(180)};

    QCoro::Task<HttpResponse> get(QString url, HttpHeaders extraHeaders = {});
    QCoro::Task<HttpResponse> post(QString url, QByteArray body, HttpHeaders extraHeaders = {});
    // Any other request: default headers added, no inspector, no time-out.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    // "Content-Type", "Accept", "Authorization", "x-status-order", in this order, followed by
    // the caller's other headers; a default replaces a caller header of the same name.
    static HttpHeaders withDefaultHeaders(const HttpHeaders& callerHeaders);

    void setTransport(std::shared_ptr<HttpTransport> transport) {
        m_transport = std::move(transport);
    }
    std::shared_ptr<HttpTransport> transport() const;
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    QCoro::Task<HttpResponse> sendWithTimeout(HttpRequest request);

    std::shared_ptr<HttpTransport> m_transport;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};

// The app-wide client, created on first use and never closed.
RestClient& restClient();
