/*
 * Holds the checkout state as one value: each change copies it, edits the copy and passes it to
 * setState, which stores it and emits the signals. init loads the bill, adds the stored discount
 * choices and then has the discounts applied anew. Cancellation marks live only in this state;
 * changing them sends nothing to the server.
 */
#include "checkout_notifier.h"

#include "core/network/client_call.h"
#include "core/network/order_client.h"
#include "core/storages/local_storage.h"
#include "session/dialog_service.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

namespace {

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString damagedChoices =
    QStringLiteral("Không đọc được ưu đãi đã lưu của đơn bàn.\nVui lòng chọn lại khách hàng và "
                   "mã giảm giá cho hoá đơn.");
const QString readChoicesAction = QStringLiteral("getPolicyCheckout");

} // namespace

CheckoutNotifier::CheckoutNotifier(QObject* parent)
    : QObject(parent)
    , m_payments(new PaymentSender(this)) {}

void CheckoutNotifier::setState(CheckoutState next) {
    dropStaleDiscounts(next);
    // Compared before the move overwrites the old state, while the signals go out after it, so
    // that slots reading state() see the new one.
    const bool eventChange = next.event != m_state.event;
    m_state = std::move(next);
    emit stateChanged();
    if (eventChange)
        emit eventChanged();
}

void CheckoutNotifier::updateEvent(CheckoutEvent event) {
    if (event == m_state.event)
        return;
    CheckoutState next = m_state;
    next.event = event;
    setState(std::move(next));
}

std::optional<InfoPolicyCheckoutModel>
CheckoutNotifier::storedChoices(const OrderModel& order) const {
    try {
        // Only a value that cannot be decoded is handled here. Other exceptions pass on to init,
        // which turns them into its loading error.
        return localStorageProvider().getPolicyCheckoutOf(order.id);
    } catch (const rec::DecodeError&) {
        ErrorLogModel log;
        log.action = readChoicesAction;
        log.order = rec::encode(order);
        client_call::logFailure(std::move(log), std::current_exception());
        DialogService::current().showMessage(damagedChoices);
        return std::nullopt;
    }
}

QCoro::Task<> CheckoutNotifier::init(OrderModel order) {
    // The notifier may be destroyed while a request is waiting, so members are touched after a
    // wait only once this pointer has been tested.
    QPointer<CheckoutNotifier> self(this);
    CheckoutState loading = m_state;
    loading.pageState = CheckoutPageState::loading;
    setState(std::move(loading));
    try {
        const ProductCheckoutRepository bill = co_await OrderClient().getProductCheckout(order);
        if (!self)
            co_return;
        std::vector<ProductCheckoutModel> lines;
        // An answer without data gives an empty bill with total 0, whereas data holding no order
        // counts as a failed load.
        if (bill.data) {
            if (bill.data->empty())
                throw std::runtime_error("no order in the bill answer");
            lines = bill.data->front().orderItem;
        }
        double total = 0.0;
        for (const ProductCheckoutModel& line : lines)
            total += line.totalOrdered;
        const InfoPolicyCheckoutModel stored =
            storedChoices(order).value_or(InfoPolicyCheckoutModel{});

        // Copied afresh after the wait, not from the loading copy, so changes made meanwhile in
        // fields not set below, such as the cancellation mode, survive.
        CheckoutState next = m_state;
        next.products = std::move(lines);
        next.pageState = CheckoutPageState::normal;
        next.totalOrder = total;
        next.totalPayment = total;
        next.customer = stored.customer;
        next.customerPolicies =
            stored.customerPolicies.value_or(std::vector<CustomerPolicyModel>{});
        next.customerPolicySelects =
            stored.customerPolicySelects.value_or(std::vector<CustomerPolicyModel>{});
        next.coupons = stored.coupons.value_or(std::vector<CustomerPolicyModel>{});
        next.pointUse = stored.pointUse.value_or(0);
        // The stored totals are not restored: discounts come only from an application made
        // on this bill, which follows.
        setState(std::move(next));
    } catch (...) {
        if (!self)
            co_return;
        CheckoutState failed = m_state;
        failed.pageState = CheckoutPageState::loadingError;
        setState(std::move(failed));
        co_return;
    }
    // Kept outside the try so that a refused application leaves the loaded bill on screen and only
    // shows its message.
    const std::optional<QString> failure = co_await applyAgain(order);
    if (failure && self)
        DialogService::current().showMessage(*failure);
}

void CheckoutNotifier::changeCancelDish() {
    CheckoutState next = m_state;
    if (next.isCancelDish)
        for (ProductCheckoutModel& line : next.products)
            line.quantityCancel = 0;
    next.isCancelDish = !next.isCancelDish;
    setState(std::move(next));
}

void CheckoutNotifier::removeDish(const ProductCheckoutModel& line) {
    CheckoutState next = m_state;
    const auto found = std::find(next.products.begin(), next.products.end(), line);
    // A line that matches none in the current bill changes nothing and emits no signal.
    if (found == next.products.end())
        return;
    // Two calls take a line from 0 to -2, the negative count that linesToCancel looks for.
    --found->quantityCancel;
    setState(std::move(next));
}
