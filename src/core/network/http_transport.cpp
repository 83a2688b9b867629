#include "http_transport.h"

#include <QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <cstring>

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

// A request body that can be read once. Qt sends a request again by itself when the server
// closes the connection without a word, and a server without keys would apply a write twice;
// a body that cannot be rewound turns that silent second sending into the failure it is.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes)
        : m_bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Qt asks to rewind only to send the request again.
    bool reset() override {
        m_rewindAsked = true;
        return false;
    }
    bool rewindAsked() const { return m_rewindAsked; }
    qint64 bytesAvailable() const override {
        return m_bytes.size() - m_read + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, m_bytes.size() - m_read);
        memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
    bool m_rewindAsked = false;
};

class QnamTransport : public HttpTransport {
public:
    QCoro::Task<HttpResponse> send(HttpRequest request) override {
        QNetworkRequest req{QUrl(request.url)};
        for (const auto& [name, value] : request.headers)
            req.setRawHeader(name, value);
        QNetworkReply* reply = nullptr;
        QPointer<OneShotBody> body;
        if (request.method == "GET") {
            reply = m_manager.get(req);
        } else {
            // Streamed from a body that cannot be rewound, so never sent twice by Qt itself.
            req.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
            req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            body = new OneShotBody(request.body);
            reply = m_manager.sendCustomRequest(req, request.method, body.data());
            body->setParent(reply);
        }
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
        // Qt wanted to send the write again: the server closed without a word. Depending on
        // when the rewind is refused Qt names it ContentReSendError or nothing ("Unknown
        // error"), which is all the waiter would read.
        const bool wantedResend =
            error == QNetworkReply::ContentReSendError || (body && body->rewindAsked());
        if (!status.isValid() && wantedResend)
            throw NetworkError("Máy chủ đóng kết nối mà không trả lời");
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
