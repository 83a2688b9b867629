#include "rest_client.h"

#include "app_helper.h"
#include "http_inspector.h"
#include "keyed_servers.h"
#include "server_connection.h"
#include "server_wait.h"

#include <QCoroSignal>
#include <QObject>
#include <exception>
#include <optional>

namespace {

// The outcome of one request, shared between the waiting caller and the request itself,
// which keeps running (and reports to the inspector) after a time-out.
class PendingAnswer : public QObject {
    Q_OBJECT
public:
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    bool finished = false;
    // The waiter stopped waiting before the answer came.
    bool stopped = false;

    void finish() {
        finished = true;
        emit done();
    }

signals:
    void done();
};

QCoro::Task<> deliver(std::shared_ptr<HttpTransport> transport, HttpRequest request,
                      std::shared_ptr<PendingAnswer> pending) {
    const int exchange = httpInspector().recordRequest(request);
    try {
        HttpResponse response = co_await transport->send(request);
        httpInspector().recordResponse(exchange, response);
        keyed_servers::noteAnswer(request, response);
        pending->response = std::move(response);
    } catch (const std::exception& e) {
        httpInspector().recordError(exchange, QString::fromUtf8(e.what()));
        pending->failure = std::current_exception();
    } catch (...) {
        pending->failure = std::current_exception();
    }
    pending->finish();
}

} // namespace

HttpHeaders RestClient::withDefaultHeaders(const HttpHeaders& callerHeaders) {
    HttpHeaders headers{
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"Authorization", "Bearer " + AppHelper::token.toUtf8()},
        {"x-status-order", QByteArray::number(AppHelper::typeOrder)},
    };
    const qsizetype defaults = headers.size();
    for (const auto& header : callerHeaders) {
        bool replaced = false;
        for (qsizetype i = 0; i < defaults && !replaced; ++i)
            replaced = headers[i].first.compare(header.first, Qt::CaseInsensitive) == 0;
        if (!replaced)
            headers.append(header);
    }
    return headers;
}

std::shared_ptr<HttpTransport> RestClient::transport() const {
    return m_transport ? m_transport : platformHttpTransport();
}

QCoro::Task<HttpResponse> RestClient::get(QString url, HttpHeaders extraHeaders) {
    HttpRequest request{"GET", std::move(url), {}, withDefaultHeaders(extraHeaders)};
    co_return co_await sendWithTimeout(std::move(request));
}

QCoro::Task<HttpResponse> RestClient::post(QString url, QByteArray body, HttpHeaders extraHeaders) {
    HttpRequest request{"POST", std::move(url), std::move(body), withDefaultHeaders(extraHeaders)};
    co_return co_await sendWithTimeout(std::move(request));
}

QCoro::Task<HttpResponse> RestClient::send(HttpRequest request) {
    request.headers = withDefaultHeaders(request.headers);
    const auto inner = transport();
    co_return co_await inner->send(std::move(request));
}

QCoro::Task<HttpResponse> RestClient::sendWithTimeout(HttpRequest request) {
    auto pending = std::make_shared<PendingAnswer>();
    const auto inner = transport();
    deliver(inner, std::move(request), pending);
    if (!pending->finished) {
        PendingAnswer* answer = pending.get();
        const auto stop =
            QObject::connect(&ServerWait::instance(), &ServerWait::stopped, answer, [answer] {
                answer->stopped = true;
                emit answer->done();
            });
        co_await qCoro(answer, &PendingAnswer::done, m_timeout);
        QObject::disconnect(stop);
    }
    if (!pending->finished && pending->stopped)
        throw WaitStopped();
    ServerConnection::instance().noteOutcome(pending->finished, pending->failure);
    if (!pending->finished) {
        HttpResponse timedOut;
        timedOut.statusCode = 408;
        timedOut.body = QByteArrayLiteral("Connect Timeout");
        co_return timedOut;
    }
    if (pending->failure)
        std::rethrow_exception(pending->failure);
    co_return *pending->response;
}

RestClient& restClient() {
    static RestClient client;
    return client;
}

#include "rest_client.moc"
