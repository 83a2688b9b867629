#include "fake_transport.h"

#include <QCoroSignal>

FakeTransport::Answer FakeTransport::reply(int status, const QByteArray& body,
                                           const HttpHeaders& headers) {
    return HttpResponse{status, body, headers};
}

FakeTransport::Answer FakeTransport::refused() {
    return ConnectionNotMade("Connection refused");
}

FakeTransport::Answer FakeTransport::dropped() {
    return NetworkError("Connection reset by peer");
}

void FakeTransport::release(const HttpResponse& response) {
    m_releaseResponse = response;
    emit released();
}

QCoro::Task<HttpResponse> FakeTransport::send(HttpRequest request) {
    calls.append(request);
    Answer answer = reply(200, "{}");
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    } else if (handler) {
        answer = handler(request);
    }
    if (std::holds_alternative<Hang>(answer)) {
        co_await qCoro(this, &FakeTransport::released);
        answer = m_releaseResponse;
    }
    ++finished;
    if (const auto* refusal = std::get_if<ConnectionNotMade>(&answer))
        throw *refusal;
    if (const auto* error = std::get_if<NetworkError>(&answer))
        throw *error;
    HttpResponse response = std::get<HttpResponse>(answer);
    // A released answer too: the same server answered it.
    const QByteArray key = headerValue(request.headers, "Idempotency-Key");
    if (echoKeys && !key.isEmpty())
        response.headers.append({"Idempotency-Key", key});
    co_return response;
}
