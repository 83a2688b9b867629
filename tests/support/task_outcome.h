#pragma once

// Runs a coroutine to its end on the event loop and keeps its value or its failure
// (QCoro::waitFor does not re-throw), then lets pushes started without waiting finish.

#include <QCoreApplication>
#include <QCoroTask>
#include <exception>
#include <functional>
#include <optional>

template <class T> struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr failure;

    // Whether the failure is of type E (or derived from it).
    template <class E> bool failedWith() const {
        if (!failure)
            return false;
        try {
            std::rethrow_exception(failure);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // The failure's what(), or "" when there was none.
    QString failureText() const {
        if (!failure)
            return {};
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
};

template <class Make> auto runTask(Make make) {
    using T = typename decltype(make())::value_type;
    TaskOutcome<T> outcome;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            outcome.value = co_await make();
        } catch (...) {
            outcome.failure = std::current_exception();
        }
    }());
    QCoreApplication::processEvents();
    return outcome;
}
