#pragma once

// A tiny HTTP/1.1 server on a free loopback port, for tests where the real network path
// matters. Each request is answered by `handler` (by default 200 "{}") and the connection
// closed; with `silent` set, requests are read but never answered.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <functional>

class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };
    struct Response {
        int status = 200;
        QByteArray body = "{}";
        // The Content-Length sent; a larger one than the body's cuts the answer off.
        qsizetype announcedLength = -1;
    };

    LocalHttpServer();

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    quint16 port() const { return m_server.serverPort(); }

    std::function<Response(const Request&)> handler;
    bool silent = false;
    // Requests are read and the connection closed without a word, as a server that applied a
    // request and then lost its answer.
    bool hangUp = false;
    QList<Request> requests;

signals:
    void requestReceived();

private:
    void onConnection();

    QTcpServer m_server;
};
