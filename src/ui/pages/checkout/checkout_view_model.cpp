/*
 * Connects the checkout screen to the notifier: getters turn its state into values for QML, and
 * actions start flows that change that state. Changes come back through followState, which
 * refreshes the lines and emits changed, and followEvent, which drives the processing dialog. The
 * view model also watches the session for its order being deselected or replaced. It then asks for
 * the screen to close, but holds that request back while a payment or another operation is
 * running.
 */
#include "checkout_view_model.h"
#include "configs/string_config.h"

#include "checkout_flows.h"
#include "checkout_texts.h"
#include "configs/app_config.h"
#include "session/dialog_service.h"
#include "session/order_session.h"

#include <QPointer>

namespace {

// A QML task for a flow that needs the selected order; without one nothing happens.
template <class Flow> QCoro::QmlTask withOrder(const std::optional<OrderModel>& order, Flow flow) {
    // QML still gets a task it can wait on; this one finishes at once without calling the flow.
    if (!order)
        return []() -> QCoro::Task<> { co_return; }();
    return flow(*order);
}

} // namespace

// The order is taken once, here. A later change of selection does not replace it but makes
// followHome treat it as gone.
CheckoutViewModel::CheckoutViewModel(QObject* parent)
    : QObject(parent)
    , m_order(orderSession().state().orderSelect) {
    connect(&m_notifier, &CheckoutNotifier::stateChanged, this, &CheckoutViewModel::followState);
    connect(&m_notifier, &CheckoutNotifier::eventChanged, this, &CheckoutViewModel::followEvent);
    connect(&orderSession(), &OrderSession::stateChanged, this, &CheckoutViewModel::followHome);
}

// Compares ids only, so new data for the same order does not count as losing it. Once set,
// m_orderGone stays set even if the order is selected again.
void CheckoutViewModel::followHome() {
    const auto& selected = orderSession().state().orderSelect;
    if (!m_order || m_orderGone || (selected && selected->id == m_order->id))
        return;
    m_orderGone = true;
    closeIfGone();
}

// Runs again whenever something that held it back ends: followEvent calls it on the return to
// normal, endPaying after a flow that did not pay. m_closeAsked keeps orderClosed from being
// emitted twice.
void CheckoutViewModel::closeIfGone() {
    if (!m_orderGone || m_closeAsked || m_paying > 0 ||
        m_notifier.state().event != CheckoutEvent::normal)
        return;
    m_closeAsked = true;
    emit orderClosed();
}

// Must run once for each increment of m_paying, or the count stays above zero and closeIfGone
// never gets through. A paid flow emits paid instead of asking to close. The signal needs this->
// because the parameter has the same name.
void CheckoutViewModel::endPaying(bool paid) {
    --m_paying;
    if (paid)
        emit this->paid();
    else
        closeIfGone();
}

void CheckoutViewModel::followState() {
    m_lines.setLines(m_notifier.state().products);
    emit changed();
}

QString CheckoutViewModel::processingText(CheckoutEvent event) {
    switch (event) {
    case CheckoutEvent::normal:
        return {};
    case CheckoutEvent::findingCustomer:
        return QStringLiteral("Đang lấy thông tin");
    case CheckoutEvent::checkCoupon:
        return QStringLiteral("Đang kiểm tra");
    case CheckoutEvent::createCustomer:
    case CheckoutEvent::applyPolicy:
        return StringConfig::processing;
    case CheckoutEvent::paymentProcess:
        return QStringLiteral("Đang xử lý thanh toán");
    case CheckoutEvent::removeCoupon:
        return QStringLiteral("Đang huỷ giảm giá");
    }
    return {};
}

// m_shownEvent remembers which dialog is up, because the state already holds the new event when
// the signal arrives. Going from findingCustomer to normal hides the dialog and then retries a
// close that was held back; a repeated event leaves the dialog alone.
void CheckoutViewModel::followEvent() {
    const CheckoutEvent event = m_notifier.state().event;
    if (event == m_shownEvent)
        return;
    // One event follows another only through normal; a direct change replaces the dialog.
    if (m_shownEvent != CheckoutEvent::normal)
        DialogService::current().hideProcessing();
    m_shownEvent = event;
    if (event != CheckoutEvent::normal)
        DialogService::current().showProcessing(processingText(event));
    else
        closeIfGone();
}

QString CheckoutViewModel::title() const {
    return m_order ? QStringLiteral("Thanh toán · Bàn ") + m_order->name : StringConfig::payment;
}

QStringList CheckoutViewModel::markedDishes() const {
    QStringList dishes;
    // Marked lines carry a negative quantityCancel, so the sign is turned for display: -2 is shown
    // as "× 2".
    for (const ProductCheckoutModel& line : checkout_flows::linesToCancel(m_notifier.state()))
        dishes << line.name + QStringLiteral(" × ") + QString::number(-line.quantityCancel);
    return dishes;
}

QVariantList CheckoutViewModel::grantedDiscounts() const {
    QVariantList granted;
    for (const PolicyResultModel& voucher : m_notifier.state().vouchers)
        granted << QVariantMap{{QStringLiteral("left"), voucher.name},
                               {QStringLiteral("right"),
                                QStringLiteral("-") + AppConfig::currencyFormat(voucher.total)}};
    return granted;
}

CheckoutViewModel::PageState CheckoutViewModel::pageState() const {
    switch (m_notifier.state().pageState) {
    case CheckoutPageState::loading:
        return Loading;
    case CheckoutPageState::loadingError:
        return LoadingError;
    case CheckoutPageState::normal:
        break;
    }
    return Normal;
}

void CheckoutViewModel::setTabIndex(int index) {
    if (index == m_tabIndex)
        return;
    m_tabIndex = index;
    emit changed();
}

QVariantMap CheckoutViewModel::customer() const {
    const auto& customer = m_notifier.state().customer;
    if (!customer)
        return {};
    return {{QStringLiteral("name"), customer->name},
            {QStringLiteral("phoneNumber"), customer->phoneNumber},
            {QStringLiteral("birthdayText"), checkout_texts::birthdayText(*customer)},
            {QStringLiteral("levelText"), checkout_texts::levelText(*customer)},
            {QStringLiteral("point"), customer->pointOrZero()},
            {QStringLiteral("pointsValueText"), checkout_texts::pointsValueText(*customer)}};
}

QString CheckoutViewModel::pointUseLabel() const {
    const auto& state = m_notifier.state();
    // Changing the points from 50 to 30 after an application makes the basis differ, so the label
    // goes back to not applied. With neither customer nor coupon nothing awaits application, but
    // changePointUse then holds the points at 0 and the label has no suffix.
    return checkout_texts::pointUseLabel(state.pointUse, !choicesAwaitApplication(state));
}

QVariantList CheckoutViewModel::policies() const {
    const auto& state = m_notifier.state();
    QVariantList list;
    for (const CustomerPolicyModel& policy : state.customerPolicies) {
        // The whole policy is compared, not just its name. Looking at the front is enough because
        // at most one policy is selected.
        const bool marked =
            !state.customerPolicySelects.empty() && state.customerPolicySelects.front() == policy;
        list << QVariantMap{
            {QStringLiteral("name"), policy.name},
            {QStringLiteral("marked"), marked},
            {QStringLiteral("entries"), checkout_texts::discountLines(policy.discount)}};
    }
    return list;
}

QVariantList CheckoutViewModel::coupons() const {
    const auto& state = m_notifier.state();
    QVariantList list;
    for (const CustomerPolicyModel& coupon : state.coupons)
        list << checkout_texts::couponView(coupon, state.products);
    return list;
}

QCoro::QmlTask CheckoutViewModel::refresh() {
    return withOrder(order(), [this](OrderModel order) { return m_notifier.init(order); });
}

void CheckoutViewModel::removeDish(int row) {
    const auto& products = m_notifier.state().products;
    // The row comes from the view and may no longer match the state; one out of range is ignored.
    if (row >= 0 && row < int(products.size()))
        m_notifier.removeDish(products[size_t(row)]);
}

QCoro::QmlTask CheckoutViewModel::cancelDishes(const QString& reason) {
    return withOrder(order(), [this, reason](OrderModel order) {
        return checkout_flows::cancelMarkedDishes(&m_notifier, order, reason);
    });
}

QCoro::QmlTask CheckoutViewModel::searchCustomer() {
    QPointer<CheckoutViewModel> self(this);
    return withOrder(order(), [this, self](OrderModel order) {
        // The callback may run after a wait, when the screen could be closed, so it goes through
        // the QPointer before emitting.
        return checkout_flows::searchCustomer(&m_notifier, order, [self](QString phone) {
            if (self)
                emit self->createCustomerRequested(phone);
        });
    });
}

QCoro::QmlTask CheckoutViewModel::createCustomer(const QString& phone, const QString& familyName,
                                                 const QString& givenName,
                                                 const QString& birthdayText) {
    // withOrder does not fit here: its empty task carries no value, while this caller expects a
    // bool, false when nothing was created.
    const auto selected = order();
    if (!selected)
        return []() -> QCoro::Task<bool> { co_return false; }();
    return checkout_flows::confirmCreateCustomer(&m_notifier, *selected, phone, familyName,
                                                 givenName, birthdayText);
}

QCoro::QmlTask CheckoutViewModel::findCreatedCustomer(const QString& phone) {
    return withOrder(order(), [this, phone](OrderModel order) {
        return checkout_flows::findCreatedCustomer(&m_notifier, order, phone);
    });
}

QCoro::QmlTask CheckoutViewModel::resetCustomer() {
    return withOrder(order(), [this](OrderModel order) {
        return checkout_flows::resetCustomer(&m_notifier, order);
    });
}

// Pressing the marked policy clears the choice, and pressing another replaces it. This changes
// only the selection; discounts are computed again by applyDiscounts.
void CheckoutViewModel::togglePolicy(int index) {
    const auto& state = m_notifier.state();
    if (index < 0 || index >= int(state.customerPolicies.size()))
        return;
    const CustomerPolicyModel& policy = state.customerPolicies[size_t(index)];
    const bool marked =
        !state.customerPolicySelects.empty() && state.customerPolicySelects.front() == policy;
    m_notifier.onToggleCustomerPolicy(marked ? std::nullopt : std::optional(policy));
}

QCoro::QmlTask CheckoutViewModel::addCoupon() {
    return withOrder(order(), [this](OrderModel order) {
        return checkout_flows::addCoupon(&m_notifier, order);
    });
}

QCoro::QmlTask CheckoutViewModel::removeCoupon(int index) {
    const auto& coupons = m_notifier.state().coupons;
    const bool known = index >= 0 && index < int(coupons.size());
    // An unknown index is treated like a missing order, so withOrder does nothing and the default
    // coupon below is never used.
    const auto selected = known ? order() : std::nullopt;
    // Copied out of the state, since the list it comes from can be replaced while the flow waits.
    const CustomerPolicyModel coupon = known ? coupons[size_t(index)] : CustomerPolicyModel{};
    return withOrder(selected, [this, coupon](OrderModel order) {
        return checkout_flows::removeCoupon(&m_notifier, order, coupon);
    });
}

QCoro::QmlTask CheckoutViewModel::applyDiscounts() {
    return withOrder(order(), [this](OrderModel order) {
        return checkout_flows::applyDiscounts(&m_notifier, order);
    });
}

// 0 stands both for no comment and for a comment without a star.
int CheckoutViewModel::commentStar() const {
    const auto& comment = m_notifier.state().comment;
    return comment ? comment->star.value_or(0) : 0;
}

QStringList CheckoutViewModel::commentTicked() const {
    const auto& comment = m_notifier.state().comment;
    QStringList ticked;
    if (comment && comment->commentCheckbox)
        for (const QString& text : *comment->commentCheckbox)
            ticked << text;
    return ticked;
}

QString CheckoutViewModel::commentText() const {
    const auto& comment = m_notifier.state().comment;
    return comment ? comment->textarea.value_or(QString()) : QString();
}

QCoro::QmlTask CheckoutViewModel::startPayment() {
    if (!m_order)
        return []() -> QCoro::Task<bool> { co_return false; }();
    // Counted over the whole flow, not just while an event is shown: between two steps the event
    // can be normal, and closeIfGone would otherwise close the screen in the middle of a payment.
    ++m_paying;
    // The lambda captures nothing and takes what it needs as parameters. Parameters live in the
    // coroutine's own frame, whereas captures would die with the temporary lambda at the end of
    // this statement, before the flow resumes.
    return [](QPointer<CheckoutViewModel> self, OrderModel order) -> QCoro::Task<bool> {
        const checkout_flows::PaymentStart start =
            co_await checkout_flows::startPayment(&self->m_notifier, order);
        if (!self)
            co_return false;
        self->endPaying(start == checkout_flows::PaymentStart::paid);
        // True tells QML to go on to the rating step. It is withheld when the order went away
        // during the wait, since endPaying has just let the held-back close through.
        co_return start == checkout_flows::PaymentStart::rate && !self->m_orderGone;
    }(this, *m_order);
}

QCoro::QmlTask CheckoutViewModel::pay() {
    if (!m_order)
        return []() -> QCoro::Task<bool> { co_return false; }();
    // Counted separately from startPayment, whose own count has been taken back by the time it
    // answers with the rating step.
    ++m_paying;
    return [](QPointer<CheckoutViewModel> self, OrderModel order) -> QCoro::Task<bool> {
        const bool paid = co_await checkout_flows::pay(&self->m_notifier, order);
        // With the view model gone no signal can be emitted and no count kept, but the outcome is
        // still returned to whoever awaits the task.
        if (!self)
            co_return paid;
        self->endPaying(paid);
        co_return paid;
    }(this, *m_order);
}
