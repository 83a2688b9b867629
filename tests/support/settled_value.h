#pragma once

// The value of a shared asynchronous value once it has finished computing; nothing when it
// failed. Leaves the shared value in place, so later reads see it too.

#include "ui/pages/home/home_providers.h"

#include <QCoroTask>

template <class T> std::optional<T> settledValue(Async<T>& value) {
    QCoro::waitFor(whenSettled(value));
    return value.hasData() ? value.value() : std::nullopt;
}
