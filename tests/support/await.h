#pragma once

// Runs a coroutine to its end on the event loop and gives its value, then lets what it started
// without waiting (log pushes) finish. For a task that may fail, runTask (task_outcome.h)
// keeps the failure.
//
//   const LoginRepository login = await(UserClient().login(user, password));

#include <QCoreApplication>
#include <QCoroTask>
#include <optional>

template <class T> T await(QCoro::Task<T> task) {
    std::optional<T> result;
    QCoro::waitFor([&]() -> QCoro::Task<> { result = co_await std::move(task); }());
    QCoreApplication::processEvents();
    if (!result)
        qFatal("await: the task ended without a value");
    return std::move(*result);
}

inline void await(QCoro::Task<> task) {
    QCoro::waitFor([&]() -> QCoro::Task<> { co_await std::move(task); }());
    QCoreApplication::processEvents();
}
