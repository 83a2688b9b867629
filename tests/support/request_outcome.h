#pragma once

// A request run to its end: the answer, or the failure's text and whether it was the network's.
//
//   const RequestOutcome outcome = runRequest([] { return restClient().get(url); });
//   QCOMPARE(outcome.status(), 200);

#include "core/network/http_transport.h"
#include "task_outcome.h"

#include <functional>

struct RequestOutcome {
    std::optional<HttpResponse> response;
    QString error;
    bool networkError = false;

    std::optional<int> status() const {
        return response ? std::optional(response->statusCode) : std::nullopt;
    }
};

inline RequestOutcome runRequest(const std::function<QCoro::Task<HttpResponse>()>& request) {
    const auto task = runTask(request);
    return {task.value, task.failureText(), task.failedWith<NetworkError>()};
}
