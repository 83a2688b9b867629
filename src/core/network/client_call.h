#pragma once

// The one logging pattern every API client operation follows: send through restClient
// (under standardRetry when asked), record the answer, turn a status other than 200 into
// AppException, decode, and on any failure push the record to the action log without
// waiting and pass the same failure on unchanged.

#include "app_exception.h"
#include "base/models/error_log_model.h"
#include "core/services/firestore_service.h"
#include "rest_client.h"
#include "standard_retry.h"

#include "base/state/worker_task.h"

#include <QCoroTask>
#include <exception>
#include <functional>
#include <optional>

// A success record pushed after a successful call (the login writes one).
struct SuccessLog {
    QString action;
    QString message;
    // Rewrites the answer body before it is logged (e.g. blanking a token); none keeps it.
    std::function<QByteArray(const QByteArray&)> redactBody;
};

struct ClientCall {
    enum class Method { Get, Post };

    QString action;
    QString api;
    QString modelInterface;
    Method method = Method::Get;
    std::optional<QByteArray> body;
    bool logRequest = false;
    bool retry = false;
    // Large answers (the menu) are decoded on a worker thread, so the screen keeps drawing.
    bool decodeInWorker = false;
    rec::Json order; // the OrderModel's JSON, or null
    HttpHeaders headers;
    std::optional<SuccessLog> success;
};

namespace client_call {
ErrorLogModel startRecord(const ClientCall& call);
ErrorLogModel withResponse(ErrorLogModel log, const ClientCall& call, const HttpResponse& response);
QCoro::Task<HttpResponse> send(const ClientCall& call);
// Pushes the record with the failure's text and the time now; does not wait.
void logFailure(ErrorLogModel log, std::exception_ptr failure);
// Pushes the success record; does not wait.
void logSuccess(ErrorLogModel log, const ClientCall& call, const HttpResponse& response);
// The failure's text form: an AppException's message, another exception's what().
QString failureText(std::exception_ptr failure);
// The answer's HTTP status of an AppException; 0 for any other failure.
int statusOf(std::exception_ptr failure);
// True when the failure is the server's own refusal of the request, so it was not applied: a
// status answer other than a time-out (408, also the client's own) or a 5xx (a gateway's, or
// the server failing after it may have committed the request). A transport failure is not.
bool isRefusal(std::exception_ptr failure);
// True when the request cannot have reached the server: no attempt's connection was made.
bool neverReached(std::exception_ptr failure);
// A refusal as the waiter reads it: its message, then the server's own words when it gave any.
QString refusalText(std::exception_ptr failure);
// True when no answer came: the server could not be reached, took too long, a gateway stood in
// for it, or the waiter stopped waiting.
bool isUnanswered(std::exception_ptr failure);
// The server's own words of a refusal (AppException::serverMessage), when it gave any.
std::optional<QString> serverMessage(std::exception_ptr failure);
// Whether the call may be sent again after it may have reached the server: a read, or a write
// with its key to a server that has shown it honours keys.
bool mayRepeat(const ClientCall& call);
} // namespace client_call

// `read` turns a 200 answer into the result: its headers too, e.g. the charset it declares.
template <class T>
QCoro::Task<T> callApiAnswer(ClientCall call, std::function<T(const HttpResponse&)> read) {
    ErrorLogModel log = client_call::startRecord(call);
    // The answer goes into the record only when the record is pushed: masking a body means
    // reading it whole, too slow for a menu on the screen's thread.
    std::optional<HttpResponse> answer;
    try {
        if (call.retry) {
            auto attempt = [&call] { return client_call::send(call); };
            answer = co_await standardRetry(attempt, client_call::mayRepeat(call));
        } else {
            answer = co_await client_call::send(call);
        }
        if (answer->statusCode != 200)
            throw AppException::fromAnswer(answer->statusCode, answer->body);
        std::optional<T> result;
        if (call.decodeInWorker) {
            HttpResponse whole = *answer; // shares the body, no copy
            auto decode = [read = std::move(read), whole = std::move(whole)] {
                return read(whole);
            };
            result.emplace(co_await onWorker(std::move(decode)));
        } else {
            result.emplace(read(*answer));
        }
        if (call.success)
            client_call::logSuccess(client_call::withResponse(std::move(log), call, *answer), call,
                                    *answer);
        co_return std::move(*result);
    } catch (...) {
        if (answer)
            log = client_call::withResponse(std::move(log), call, *answer);
        client_call::logFailure(log, std::current_exception());
        throw;
    }
}

// `read` turns the body of a 200 answer into the result (a body that is not JSON).
template <class T>
QCoro::Task<T> callApiBody(ClientCall call, std::function<T(const QByteArray&)> read) {
    std::function<T(const HttpResponse&)> readBody =
        [read = std::move(read)](const HttpResponse& answer) { return read(answer.body); };
    co_return co_await callApiAnswer<T>(std::move(call), std::move(readBody));
}

// The usual case: the body of a 200 answer is parsed as JSON and decoded.
template <class T>
QCoro::Task<T> callApi(ClientCall call, std::function<T(const rec::Json&)> decode) {
    // Named first: an init-capture inside the co_await operand is destroyed twice (README).
    std::function<T(const HttpResponse&)> read =
        [decode = std::move(decode)](const HttpResponse& answer) {
            return decode(rec::parse(answer.body));
        };
    co_return co_await callApiAnswer<T>(std::move(call), std::move(read));
}
