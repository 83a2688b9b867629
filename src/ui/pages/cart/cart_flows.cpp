#include "cart_flows.h"
#include "configs/string_config.h"

#include "core/network/server_wait.h"
#include "session/dialog_service.h"
#include "session/order_liveness.h"
#include "session/order_session.h"
#include "session/sending_keys.h"
#include "session/session_providers.h"
#include "ui/dialogs/app_check.h"

namespace {

const QString sentMessage = QStringLiteral("Gọi món thành công!");

ConfirmInputOptions noteDialog() {
    ConfirmInputOptions options;
    options.hint = StringConfig::note;
    options.actionTitle = StringConfig::agree;
    options.title = StringConfig::confirm;
    options.message = QStringLiteral("Xác nhận gọi món?");
    options.labelInput = StringConfig::note;
    options.maxLineInput = 3;
    return options;
}

std::vector<ProductModel> collectedProducts() {
    const auto& selection = productsSelectingByOrderProvider();
    if (!selection.hasData() || !selection.value() || !*selection.value())
        return {};
    return (*selection.value())->products;
}

// The checks and the sending, under the processing dialog.
QCoro::Task<> checkAndSend(QPointer<QObject> screen, OrderModel order, QString note,
                           std::vector<ProductModel> products) {
    bool reachable = false;
    auto markReachable = [&reachable] { reachable = true; };
    co_await checkLocalNetwork(std::move(markReachable), screen);
    if (!reachable)
        co_return;

    // An order paid or cancelled on another terminal is not sent to; the check says so.
    const int stops = ServerWait::instance().stops();
    const bool open = co_await orderStillOpen(order);
    if (!open || ServerWait::instance().stops() != stops)
        co_return;

    const std::optional<QString> failure =
        co_await orderSession().processOrder(order, note, products, collectedTotal(products));
    // Refused dishes are back in the collection, sent ones out of it: read it on every ending.
    productsSelectingByOrderProvider().refresh();
    if (failure) {
        DialogService::current().showMessage(*failure);
        co_return;
    }
    DialogService::current().showDoneSnackBar(sentMessage);
}

QCoro::Task<> sendClaimed(QPointer<QObject> screen, OrderModel order,
                          std::vector<ProductModel> products) {
    // Only new dishes take a note: a kept sending goes again as it was.
    std::optional<QString> note = QString();
    if (!products.empty())
        note = co_await DialogService::current().confirmInput(noteDialog());
    if (!note)
        co_return;
    // One processing dialog from here to the end, whatever request the flow waits on, so
    // "Huỷ chờ" is always offered after a few seconds.
    QPointer<OrderSession> session(&orderSession());
    session->updateEvent(HomeEvent::processOrder);
    co_await checkAndSend(screen, order, *note, products);
    if (session)
        session->updateEvent();
}

} // namespace

namespace cart_flows {

QCoro::Task<> sendToKitchen(QPointer<QObject> screen) {
    const auto order = orderSession().state().orderSelect;
    // A press while this order's sending runs does nothing: its dialog is already up.
    if (order && !orderSession().claimSending(order->id))
        co_return;
    const std::vector<ProductModel> products = collectedProducts();
    // A sending kept from an earlier press, whose answer was lost, goes first under its key; a
    // store that cannot be read lets the flow tell what is wrong with it.
    if (!order ||
        (products.empty() && !sending_keys::isKept(sending_kind::order, order->id, true))) {
        if (order)
            orderSession().releaseSending(order->id);
        DialogService::current().showMessage(StringConfig::noProducts);
        co_return;
    }
    QPointer<OrderSession> session(&orderSession());
    co_await sendClaimed(screen, *order, products);
    if (session)
        session->releaseSending(order->id);
}

} // namespace cart_flows
