#include "answer_dropping_transport.h"

QCoro::Task<HttpResponse> AnswerDroppingTransport::send(HttpRequest request) {
    calls.append(request);
    const bool dropped = !droppedPath.isEmpty() && request.url.contains(droppedPath);
    HttpResponse response = co_await m_inner->send(std::move(request));
    if (dropped)
        throw NetworkError("Connection reset by peer");
    co_return response;
}
