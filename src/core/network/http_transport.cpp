#include "http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

QCoro::Task<HttpResponse> HttpTransport::get(QString url, HttpHeaders headers) {
    HttpRequest request{"GET", std::move(url), {}, std::move(headers)};
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpTransport::post(QString url, QByteArray body, HttpHeaders headers) {
    HttpRequest request{"POST", std::move(url), std::move(body), std::move(headers)};
    co_return co_await send(std::move(request));
}

QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

namespace {

// Errors that only report the answer's own HTTP status (4xx, 5xx) leave the answer whole;
// any other error, also after the status line came, means it broke on its way (cut short,
// reset), so it is no answer. Qt reports 400 and 418 as an invalid operation and 407 as a
// proxy's question: statuses too.
bool brokeOnItsWay(QNetworkReply::NetworkError error) {
    const bool statusOnly = (error >= QNetworkReply::ContentAccessDenied &&
                             error <= QNetworkReply::UnknownContentError) ||
                            (error >= QNetworkReply::InternalServerError &&
                             error <= QNetworkReply::UnknownServerError) ||
                            error == QNetworkReply::ProtocolInvalidOperationError ||
                            error == QNetworkReply::ProxyAuthenticationRequiredError;
    return error != QNetworkReply::NoError && !statusOnly;
}

class QnamTransport : public HttpTransport {
public:
    QCoro::Task<HttpResponse> send(HttpRequest request) override {
        QNetworkRequest req{QUrl(request.url)};
        for (const auto& [name, value] : request.headers)
            req.setRawHeader(name, value);
        QNetworkReply* reply = nullptr;
        if (request.method == "GET")
            reply = m_manager.get(req);
        else if (request.method == "POST")
            reply = m_manager.post(req, request.body);
        else
            reply = m_manager.sendCustomRequest(req, request.method, request.body);
        QPointer<QNetworkReply> guard(reply);
        co_await reply;
        if (!guard)
            throw NetworkError("Connection closed");
        guard->deleteLater();
        const QVariant status = guard->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = guard->error();
        if (!status.isValid() && (error == QNetworkReply::ConnectionRefusedError ||
                                  error == QNetworkReply::HostNotFoundError))
            throw ConnectionNotMade(guard->errorString().toStdString());
        if (!status.isValid() || brokeOnItsWay(error))
            throw NetworkError(guard->errorString().toStdString());
        HttpResponse response;
        response.statusCode = status.toInt();
        response.body = guard->readAll();
        for (const auto& pair : guard->rawHeaderPairs())
            response.headers.append(pair);
        co_return response;
    }

private:
    QNetworkAccessManager m_manager;
};

} // namespace

std::shared_ptr<HttpTransport> platformHttpTransport() {
    // Kept to the very end of the run: never destroyed after the application object.
    static const auto* transport =
        new std::shared_ptr<HttpTransport>(std::make_shared<QnamTransport>());
    return *transport;
}
