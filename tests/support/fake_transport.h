#pragma once

// A scripted HttpTransport for client tests.
//
//   auto transport = std::make_shared<FakeTransport>();
//   restClient().setTransport(transport);
//   transport->answers = {FakeTransport::reply(200, R"({"status":200})"),
//                         FakeTransport::refused(),      // throws ConnectionNotMade
//                         FakeTransport::dropped(),      // throws NetworkError: sent, answer lost
//                         FakeTransport::hang()};        // never answers until release()
//   ... run the client ...
//   QCOMPARE(transport->calls[0].method, "POST");
//   QCOMPARE(headerValue(transport->calls[0].headers, "Authorization"), "Bearer t");
//
// Answers are used in order; when none is left, `handler` answers (by default 200 "{}").
// Every call is recorded (method, url, headers, body) before it is answered.

#include "core/network/http_transport.h"

#include <QObject>
#include <deque>
#include <functional>
#include <variant>

class FakeTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    struct Hang {};
    using Answer = std::variant<HttpResponse, NetworkError, ConnectionNotMade, Hang>;

    static Answer reply(int status, const QByteArray& body = {}, const HttpHeaders& headers = {});
    // The connection was never made: the request cannot have reached the server.
    static Answer refused();
    // The request went out and its answer was lost on the way back.
    static Answer dropped();
    static Answer hang() { return Hang{}; }

    std::deque<Answer> answers;
    // Answers a keyed request with its key, as a server that honours keys does.
    bool echoKeys = false;
    std::function<Answer(const HttpRequest&)> handler;
    QList<HttpRequest> calls;
    // Every request that has been answered or failed, in that order.
    int finished = 0;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    // Lets every hanging call go on, answering it with `response`.
    void release(const HttpResponse& response);

signals:
    void released();

private:
    HttpResponse m_releaseResponse;
};
