#pragma once

// The platform's transport with answers lost on the way back: a request whose URL contains
// `droppedPath` reaches the server, which applies it, and then fails for the app as a broken
// connection does. Every request is recorded.
//
//   auto transport = std::make_shared<AnswerDroppingTransport>();
//   restClient().setTransport(transport);
//   transport->droppedPath = QStringLiteral("/v1/confirm-orders");

#include "core/network/http_transport.h"

#include <QList>
#include <memory>

class AnswerDroppingTransport : public HttpTransport {
public:
    QString droppedPath; // empty: every answer arrives
    QList<HttpRequest> calls;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    std::shared_ptr<HttpTransport> m_inner = platformHttpTransport();
};
