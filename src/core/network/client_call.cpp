#include "client_call.h"

#include "http_inspector.h"
#include "keyed_servers.h"

namespace client_call {

ErrorLogModel startRecord(const ClientCall& call) {
    ErrorLogModel log;
    log.action = call.action;
    log.api = call.api;
    log.modelInterface = call.modelInterface;
    log.order = call.order;
    return log;
}

namespace {

// A body as the record keeps it: secrets masked as the inspector masks them, and valid UTF-8
// (bytes that are not become U+FFFD), since the cloud store takes nothing else.
std::string loggedBody(const QByteArray& body) {
    return QString::fromUtf8(HttpInspector::redactBody(body)).toStdString();
}

} // namespace

ErrorLogModel withResponse(ErrorLogModel log, const ClientCall& call,
                           const HttpResponse& response) {
    log.response = rec::Json::array({response.statusCode, loggedBody(response.body)});
    if (call.logRequest)
        log.request = call.body ? rec::Json(loggedBody(*call.body)) : rec::Json();
    return log;
}

QCoro::Task<HttpResponse> send(const ClientCall& call) {
    const QString url = call.api;
    const HttpHeaders headers = call.headers;
    if (call.method == ClientCall::Method::Post) {
        const QByteArray body = call.body.value_or(QByteArray());
        co_return co_await restClient().post(url, body, headers);
    }
    co_return co_await restClient().get(url, headers);
}

bool mayRepeat(const ClientCall& call) {
    return call.method == ClientCall::Method::Get ||
           (!headerValue(call.headers, QByteArrayLiteral("Idempotency-Key")).isEmpty() &&
            keyed_servers::honoursKeys(call.api));
}

QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

int statusOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        return e.statusCode();
    } catch (...) {
        return 0;
    }
}

bool isRefusal(std::exception_ptr failure) {
    const int status = statusOf(failure);
    return status != 0 && status != 408 && status < 500;
}

bool neverReached(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ConnectionNotMade&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString refusalText(std::exception_ptr failure) {
    const QString text = failureText(failure);
    const std::optional<QString> words = serverMessage(failure);
    return words && *words != text ? text + QLatin1Char('\n') + *words : text;
}

bool isUnanswered(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        const int status = e.statusCode();
        return status == 408 || status == 502 || status == 503 || status == 504;
    } catch (const NetworkError&) {
        return true;
    } catch (const WaitStopped&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<QString> serverMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException& e) {
        if (!e.serverMessage().isEmpty())
            return e.serverMessage();
    } catch (...) {
    }
    return std::nullopt;
}

void logFailure(ErrorLogModel log, std::exception_ptr failure) {
    log.errorMessage = failureText(failure);
    log.createAt = isoLocalNow();
    FirestoreService::pushErrorLogs(std::move(log));
}

void logSuccess(ErrorLogModel log, const ClientCall& call, const HttpResponse& response) {
    const SuccessLog& success = *call.success;
    log.action = success.action;
    log.errorMessage = success.message;
    if (success.redactBody)
        log = withResponse(std::move(log), call,
                           {response.statusCode, success.redactBody(response.body), {}});
    FirestoreService::pushErrorLogs(std::move(log));
}

} // namespace client_call
