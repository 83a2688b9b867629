#pragma once

// A waiter driving the app's own flows from a benchmark: the dialogs a flow puts to the waiter
// answered as a waiter would, and the reads a waiter repeats until the screen shows them.

#include "answering_dialogs.h"
#include "base/models/order_model.h"
#include "base/models/product_checkout_model.h"
#include "base/models/product_model.h"
#include "fault_figures.h"

#include <QCoroTask>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

// The task's result, or its failure thrown here (QCoro 0.8's waitFor would wait forever on a
// task that throws, so the failure is caught inside).
template <class T> T await(QCoro::Task<T> task) {
    std::optional<T> result;
    std::exception_ptr failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

// The answer of `read`, asked again while it fails (a dropped, late or cut answer); nothing
// after `attempts` failures.
template <class T>
std::optional<T> readUntilAnswered(const std::function<QCoro::Task<T>()>& read, int attempts = 50) {
    for (int i = 0; i < attempts; ++i) {
        try {
            return await(read());
        } catch (...) {
        }
    }
    return std::nullopt;
}

// Presses "Thử in lại" while a ticket fails to print, up to a patience per flow; every other
// question is answered no, and messages are only counted.
class WaiterDialogs : public AnsweringDialogs {
public:
    static constexpr int printRetriesPerFlow = 5;

    WaiterDialogs()
        : AnsweringDialogs(false) {}
    void newFlow() { m_retriesLeft = printRetriesPerFlow; }
    int printRetries = 0;

    QCoro::Task<bool> confirmAction(const QString&, const QString&, const QString& actionTitle,
                                    bool, const QString&) override;

private:
    int m_retriesLeft = printRetriesPerFlow;
};

// Names the benchmark's application as the app is named, apart from its own data folder.
void nameBenchApplication();
// Signs in (or takes the stored login) and points the app at `apiBase`; false when the
// server never answered.
bool signIn(const QString& apiBase);
// A few kitchen dishes and one bar dish of the menu, the same on every run.
std::vector<ProductModel> benchDishes();
// The order's lines as its bill shows them, read until answered; nothing when never.
std::optional<std::vector<ProductCheckoutModel>> billOf(const OrderModel& order);
// The order as the order list shows it.
std::optional<OrderModel> findOrder(int orderId);
// The portions collected for the order on the device, and those in flight (sent without an
// answer yet): both are still the device's to send.
DishCounts collectedOn(int orderId);
// "Gọi món" for what is collected or in flight for the order: nothing when it went through or
// there was nothing to send, else the message the waiter saw.
std::optional<QString> pressSend(WaiterDialogs& dialogs, const OrderModel& order,
                                 const QString& note);
