#include "cart_send_flow.h"
#include "string_config.h"

#include "app_check.h"
#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"
#include "local_storage.h"
#include "order_liveness.h"
#include "server_wait.h"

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

// A sending kept from an earlier press, whose answer was lost, goes first under its key.
bool hasKeptSending(int orderId) {
    try {
        return localStorageProvider().getPendingSending(sending_kind::order, orderId).has_value();
    } catch (...) {
        return true; // the flow tells what is wrong with the store
    }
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
        co_await homeProvider().processOrder(order, note, products, collectedTotal(products));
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
    QPointer<HomeNotifier> home(&homeProvider());
    home->updateEvent(HomeEvent::processOrder);
    co_await checkAndSend(screen, order, *note, products);
    if (home)
        home->updateEvent();
}

} // namespace

QCoro::Task<> sendCartToKitchen(QPointer<QObject> screen) {
    const auto order = homeProvider().state().orderSelect;
    // A press while this order's sending runs does nothing: its dialog is already up.
    if (order && !homeProvider().claimSending(order->id))
        co_return;
    const std::vector<ProductModel> products = collectedProducts();
    if (!order || (products.empty() && !hasKeptSending(order->id))) {
        if (order)
            homeProvider().releaseSending(order->id);
        DialogService::current().showMessage(StringConfig::noProducts);
        co_return;
    }
    QPointer<HomeNotifier> home(&homeProvider());
    co_await sendClaimed(screen, *order, products);
    if (home)
        home->releaseSending(order->id);
}
