#include "cart_send_flow.h"

#include "app_check.h"
#include "dialog_service.h"
#include "home_notifier.h"
#include "home_providers.h"

namespace {

const QString nothingCollected = QStringLiteral("Không có sản phẩm nào");
const QString sentMessage = QStringLiteral("Gọi món thành công!");

ConfirmInputOptions noteDialog() {
    ConfirmInputOptions options;
    options.hint = QStringLiteral("Ghi chú");
    options.actionTitle = QStringLiteral("Đồng ý");
    options.title = QStringLiteral("Xác nhận");
    options.message = QStringLiteral("Xác nhận gọi món?");
    options.labelInput = QStringLiteral("Ghi chú");
    options.maxLineInput = 3;
    return options;
}

std::vector<ProductModel> collectedProducts() {
    const auto& selection = productsSelectingByOrderProvider();
    if (!selection.hasData() || !selection.value() || !*selection.value())
        return {};
    return (*selection.value())->products;
}

QCoro::Task<> sendClaimed(QPointer<QObject> screen, OrderModel order,
                          std::vector<ProductModel> products) {
    const std::optional<QString> note =
        co_await DialogService::current().confirmInput(noteDialog());
    if (!note)
        co_return;

    bool reachable = false;
    co_await checkLocalNetwork([&reachable] { reachable = true; }, screen);
    if (!reachable)
        co_return;

    const std::optional<QString> failure =
        co_await homeProvider().processOrder(order, *note, products, collectedTotal(products));
    if (failure) {
        DialogService::current().showMessage(*failure);
        co_return;
    }
    productsSelectingByOrderProvider().refresh();
    DialogService::current().showDoneSnackBar(sentMessage);
}

} // namespace

QCoro::Task<> sendCartToKitchen(QPointer<QObject> screen) {
    const auto order = homeProvider().state().orderSelect;
    // A press while this order's sending runs does nothing: its dialog is already up.
    if (order && !homeProvider().claimSending(order->id))
        co_return;
    const std::vector<ProductModel> products = collectedProducts();
    if (products.empty() || !order) {
        if (order)
            homeProvider().releaseSending(order->id);
        DialogService::current().showMessage(nothingCollected);
        co_return;
    }
    QPointer<HomeNotifier> home(&homeProvider());
    co_await sendClaimed(screen, *order, products);
    if (home)
        home->releaseSending(order->id);
}
