#pragma once

// Work too long for the screen's thread (decoding and preparing a whole menu), awaited from it.

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Runs `work` on a worker thread and yields its result on the awaiting thread; a failure is
// thrown there unchanged. The result travels behind a pointer, so a large value is moved, never
// copied. Pass a named callable (a lambda written inside the co_await is a temporary g++ 12
// mishandles).
template <class Work> QCoro::Task<std::invoke_result_t<Work&>> onWorker(Work work) {
    using Result = std::invoke_result_t<Work&>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr failure;
    };
    QFuture<std::shared_ptr<Outcome>> future =
        QtConcurrent::run([work = std::move(work)]() mutable {
            auto outcome = std::make_shared<Outcome>();
            try {
                outcome->value.emplace(work());
            } catch (...) {
                outcome->failure = std::current_exception();
            }
            return outcome;
        });
    const std::shared_ptr<Outcome> outcome = co_await future;
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    co_return std::move(*outcome->value);
}
