#pragma once

// The order session of the app run: the selected table order and the operation in progress
// (HomeState), the cart's collection of the selected order, and the kitchen sendings,
// cancellations and print retries of every order. Screens call it; HomeNotifier publishes its
// state to QML. Every change replaces the one HomeState and emits stateChanged once. The waiter
// is asked and told through DialogService::current().

#include "base/models/ip_order_model.h"
#include "base/models/product_checkout_model.h"
#include "core/storages/local_storage.h"
#include "home_state.h"
#include "kitchen_sender.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <optional>
#include <utility>
#include <vector>

class OrderSession : public QObject, private SendingQuestions {
    Q_OBJECT

public:
    explicit OrderSession(QObject* parent = nullptr);

    const HomeState& state() const { return m_state; }
    std::optional<int> selectedOrderId() const {
        return m_state.orderSelect ? std::optional(m_state.orderSelect->id) : std::nullopt;
    }
    // Back to the initial state (no order selected, event normal).
    void reset();

    void updateEvent(std::optional<HomeEvent> event = std::nullopt);
    // The closing update of an operation that changed stored or server data: event normal,
    // and the watchers are told even when the state is equal, so they read that data again.
    void finishOperation();
    void changeOrderSelect(std::optional<OrderModel> order);

    // The cart's collection of the selected order; nothing on success, else the message.
    std::optional<QString> addProductToOrder(const ProductModel& product);
    std::optional<QString> removeProductInOrder(const ProductModel& product);
    std::optional<QString> deleteProductInOrder(const ProductModel& product);

    // KitchenSender::checkPrinters, ending with event normal.
    QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
    getPrinterBill(OrderModel order, std::vector<int> printerTypes);
    // KitchenSender::send under the event processOrder.
    QCoro::Task<std::optional<QString>>
    processOrder(OrderModel order, QString note, std::vector<ProductModel> products, double total);
    // KitchenSender::cancel under the event cancelDishInOrder.
    QCoro::Task<std::optional<QString>> cancelDishInOrder(QString contentCancel, OrderModel order,
                                                          std::vector<ProductCheckoutModel> items);
    // KitchenSender::printAgain under the event printTicketAgain.
    QCoro::Task<std::optional<QString>> printTicketAgain(QString key);

    // One sending per order at a time: a screen claims the order when the waiter presses and
    // gives it back when its flow ends; a claim while one runs is refused. While it is claimed
    // the order's collection cannot be changed: what is sent is what the waiter saw.
    bool claimSending(int orderId);
    void releaseSending(int orderId);

    // A bill read of the order: a cancellation still waiting for its answer that these lines
    // show applied is settled as answered (history, its ticket printed once or kept).
    void billRead(const OrderModel& order, const std::vector<ProductCheckoutModel>& lines);
    // Drops the order's waiting cancellation, which the waiter saw the bill does not show.
    // Nothing, or the message.
    std::optional<QString> dropWaitingCancellation(int orderId);

signals:
    void stateChanged();
    // A sending or cancellation was settled or dropped outside a flow.
    void sendingsChanged();

private:
    void setState(HomeState next, bool notifyEqual = false);
    // The collection operations share one failure text.
    template <class Change> std::optional<QString> changeSelection(Change change);
    QCoro::Task<> settleCancellationFromBill(OrderModel order,
                                             std::vector<ProductCheckoutModel> lines);

    QCoro::Task<bool> retryPrint(RetryDialog dialog) override;
    QCoro::Task<std::optional<bool>> sendAgain(QString comparison) override;

    HomeState m_state;
    const LocalStorage& m_storage;
    QSet<int> m_claimedSendings;
    KitchenSender* m_sender;
};

// The app-wide order session; refreshHomeProvider() returns it to its initial state.
OrderSession& orderSession();
