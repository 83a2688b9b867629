#include "checkout_notifier.h"

#include "core/network/client_call.h"
#include "core/network/coupon_client.h"
#include "core/network/customer_client.h"
#include "core/storages/local_storage.h"

#include <QDebug>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <climits>

namespace {

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString customerNotFound = QStringLiteral("Không tìm thấy thông tin khách hàng");
const QString missingInformation = QStringLiteral("Thiếu thông tin");
const QString cannotCreateCustomer = QStringLiteral("Không thể tạo khách hàng\nSự cố: ");
const QString couponHeld = QStringLiteral("Mã giảm giá đã tồn tại");
const QString couponInvalid = QStringLiteral("Mã giảm giá không có hiệu lực");
const QString cannotRemoveCoupon = QStringLiteral("Không thể xoá mã giảm giá");
const QString nothingSelected =
    QStringLiteral("Chưa có chính sách/mã giảm giá/điểm tích luỹ nào được chọn");
const QString applyFailed = QStringLiteral("Áp dụng thất bại, vui lòng thử lại");
const QString applyAgainNeeded =
    QStringLiteral("Không áp dụng được ưu đãi cho hoá đơn hiện tại, giảm giá đã được bỏ.\n"
                   "Vui lòng bấm Áp dụng để áp dụng lại.");

const QString droppedCoupons = QStringLiteral("\nMáy chủ không còn giữ mã giảm giá %1 cho đơn "
                                              "bàn này: mã đã được bỏ khỏi hoá đơn.");

// A refusal in the server's own words where it gave them, another failure as its text.
QString failureMessage(std::exception_ptr failure) {
    return client_call::isRefusal(failure) ? client_call::refusalText(failure)
                                           : client_call::failureText(failure);
}

QString currentFailureText() {
    return failureMessage(std::current_exception());
}

// The server's reason for refusing an application, on a line of its own; "" without one.
QString causeLine(std::exception_ptr failure) {
    const auto words = client_call::serverMessage(failure);
    return words ? QStringLiteral("\nSự cố: ") + *words : QString();
}

// Not found (deleted) or in conflict (used or held by another order): the server no longer
// holds the coupon for this order.
bool refusedAsGone(std::exception_ptr failure) {
    const int status = client_call::statusOf(failure);
    return status == 404 || status == 409;
}

// The event of one operation, shown while it runs: set on entry, back to normal when the
// operation ends however it ends (an answer, an early refusal, an exception), and left alone
// once the notifier is gone.
class OperationEvent {
public:
    OperationEvent(CheckoutNotifier* notifier, CheckoutEvent event)
        : m_notifier(notifier) {
        notifier->updateEvent(event);
    }
    ~OperationEvent() { end(); }
    OperationEvent(const OperationEvent&) = delete;
    OperationEvent& operator=(const OperationEvent&) = delete;

    // The screen closed during a wait: nothing of the notifier may be touched.
    bool notifierGone() const { return m_notifier.isNull(); }
    void end() {
        if (m_notifier)
            m_notifier->updateEvent();
    }

private:
    QPointer<CheckoutNotifier> m_notifier;
};

// A chosen policy belongs to the customer it was offered to.
bool keepsChosenPolicy(const CheckoutState& state, const CustomerModel& found,
                       const std::vector<CustomerPolicyModel>& offered) {
    if (!state.customer || state.customer->phoneNumber != found.phoneNumber ||
        state.customerPolicySelects.empty())
        return false;
    return std::find(offered.begin(), offered.end(), state.customerPolicySelects.front()) !=
           offered.end();
}

} // namespace

void CheckoutNotifier::savePolicyToLocal(const OrderModel& order) const {
    InfoPolicyCheckoutModel record;
    record.orderId = order.id;
    record.customer = m_state.customer;
    record.customerPolicies = m_state.customerPolicies;
    record.customerPolicySelects = m_state.customerPolicySelects;
    record.coupons = m_state.coupons;
    record.createVouchers = m_state.createVouchers;
    record.totalDiscount = m_state.totalDiscount;
    record.pointUse = m_state.pointUse;
    localStorageProvider().updatePolicyCheckout(order.id, record);
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::findCustomer(QString phone,
                                                                   OrderModel order) {
    OperationEvent event(this, CheckoutEvent::findingCustomer);
    try {
        const CustomerRepository answer = co_await CustomerClient().findCustomer(order, phone);
        if (event.notifierGone())
            co_return std::nullopt;
        event.end();
        if (answer.data.customer.is_array())
            co_return customerNotFound;
        const auto customer =
            rec::decode<CustomerModel>(answer.data.customer, "CustomerRepository.data.customer");
        CheckoutState next = m_state;
        next.customerPolicies = answer.data.data.value_or(std::vector<CustomerPolicyModel>{});
        // The server refuses another customer's policy: a newly found customer starts with none.
        if (!keepsChosenPolicy(m_state, customer, next.customerPolicies))
            next.customerPolicySelects.clear();
        next.customer = customer;
        // Points chosen for an earlier customer cannot exceed what this one has.
        next.pointUse = int(std::min<qint64>(next.pointUse, customer.pointOrZero()));
        setState(std::move(next));
        savePolicyToLocal(order);
        co_return std::nullopt;
    } catch (...) {
        co_return currentFailureText();
    }
}

QCoro::Task<std::optional<QString>>
CheckoutNotifier::createCustomer(QString phone, QString familyName, QString givenName,
                                 QString birthday, OrderModel order) {
    OperationEvent event(this, CheckoutEvent::createCustomer);
    if (phone.isEmpty() || familyName.isEmpty() || givenName.isEmpty() || birthday.isEmpty())
        co_return missingInformation;
    try {
        co_await CustomerClient().createCustomer(birthday, familyName, givenName, order, phone);
        co_return std::nullopt;
    } catch (...) {
        co_return cannotCreateCustomer + currentFailureText();
    }
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::resetCustomer(OrderModel order) {
    CheckoutState next = m_state;
    next.customer.reset();
    next.customerPolicies.clear();
    next.customerPolicySelects.clear();
    next.pointUse = 0;
    setState(std::move(next));
    try {
        savePolicyToLocal(order);
    } catch (const std::exception& e) {
        qWarning() << "discount choices not stored:" << e.what();
    }
    co_return co_await applyAgain(order);
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::addCoupon(QString code, OrderModel order) {
    OperationEvent event(this, CheckoutEvent::checkCoupon);
    const bool held = std::any_of(m_state.coupons.begin(), m_state.coupons.end(),
                                  [&code](const CustomerPolicyModel& c) { return c.name == code; });
    if (held)
        co_return couponHeld;
    try {
        const CouponRepository answer = co_await CouponClient().getCouponByCode(code, order);
        if (event.notifierGone())
            co_return std::nullopt;
        event.end();
        if (answer.data.data.empty())
            co_return couponInvalid;
        CheckoutState next = m_state;
        next.coupons = answer.data.data;
        next.coupons.insert(next.coupons.end(), m_state.coupons.begin(), m_state.coupons.end());
        setState(std::move(next));
        savePolicyToLocal(order);
        co_return std::nullopt;
    } catch (...) {
        co_return currentFailureText();
    }
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::removeCoupon(CustomerPolicyModel coupon,
                                                                   OrderModel order) {
    OperationEvent event(this, CheckoutEvent::removeCoupon);
    bool released = false;
    std::exception_ptr failure;
    try {
        released = co_await CouponClient().unblockCouponCode(coupon.id, order);
    } catch (...) {
        failure = std::current_exception();
    }
    if (event.notifierGone())
        co_return std::nullopt;
    event.end();
    // A coupon the server no longer holds for this order is dropped all the same: kept, it
    // would refuse every application and so the payment.
    std::optional<QString> told;
    if (failure && !refusedAsGone(failure))
        co_return failureMessage(failure);
    if (failure)
        told = client_call::serverMessage(failure).value_or(failureMessage(failure)) +
               droppedCoupons.arg(coupon.name);
    else if (!released)
        co_return cannotRemoveCoupon;
    CheckoutState next = m_state;
    std::erase_if(next.coupons,
                  [&coupon](const CustomerPolicyModel& c) { return c.id == coupon.id; });
    setState(std::move(next));
    const std::optional<QString> applied = co_await applyAgain(order);
    if (event.notifierGone())
        co_return std::nullopt;
    try {
        savePolicyToLocal(order);
    } catch (...) {
        co_return currentFailureText();
    }
    if (told && applied)
        co_return *told + QLatin1Char('\n') + *applied;
    co_return told ? told : applied;
}

QCoro::Task<QStringList> CheckoutNotifier::dropCouponsNoLongerHeld(OrderModel order) {
    QPointer<CheckoutNotifier> self(this);
    const std::vector<CustomerPolicyModel> held = m_state.coupons;
    // Looking a code up again holds its coupons for this order, and offers only those the
    // server still gives it; a code that cannot be looked up now keeps its coupons.
    QSet<QString> asked;
    QSet<QString> stillHeld;
    for (const CustomerPolicyModel& coupon : held) {
        if (asked.contains(coupon.name))
            continue;
        asked.insert(coupon.name);
        try {
            const CouponRepository answer =
                co_await CouponClient().getCouponByCode(coupon.name, order);
            for (const CustomerPolicyModel& offered : answer.data.data)
                stillHeld.insert(offered.id);
        } catch (...) {
            for (const CustomerPolicyModel& same : held)
                if (same.name == coupon.name)
                    stillHeld.insert(same.id);
        }
        if (!self)
            co_return QStringList{};
    }
    QStringList dropped;
    CheckoutState next = m_state;
    std::erase_if(next.coupons, [&](const CustomerPolicyModel& c) {
        if (stillHeld.contains(c.id))
            return false;
        dropped << c.name;
        return true;
    });
    if (dropped.isEmpty())
        co_return dropped;
    setState(std::move(next));
    try {
        savePolicyToLocal(order);
    } catch (const std::exception& e) {
        qWarning() << "discount choices not stored:" << e.what();
    }
    co_return dropped;
}

void CheckoutNotifier::onToggleCustomerPolicy(std::optional<CustomerPolicyModel> policy) {
    CheckoutState next = m_state;
    next.customerPolicySelects.clear();
    if (policy)
        next.customerPolicySelects.push_back(std::move(*policy));
    setState(std::move(next));
}

void CheckoutNotifier::changePointUse(int points) {
    CheckoutState next = m_state;
    // Held within what the customer has, however the number was entered.
    const qint64 held = next.customer ? next.customer->pointOrZero() : 0;
    next.pointUse = int(std::clamp<qint64>(points, 0, std::min<qint64>(held, INT_MAX)));
    setState(std::move(next));
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::applyCustomerPolicy(OrderModel order) {
    co_return co_await apply(order, applyFailed);
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::applyAgain(OrderModel order) {
    const std::optional<QString> failure = co_await apply(order, applyAgainNeeded);
    co_return failure == nothingSelected ? std::nullopt : failure;
}

QCoro::Task<std::optional<QString>> CheckoutNotifier::apply(OrderModel order, QString failed) {
    OperationEvent event(this, CheckoutEvent::applyPolicy);
    if (m_state.coupons.empty() && !m_state.customer)
        co_return nothingSelected;
    const DiscountBasis sent = discountBasis(m_state);
    const qint64 exchange = m_state.customer ? m_state.customer->exchangeOrOne() : 1;
    const qint64 pointsMoney = qint64(m_state.pointUse) * exchange;
    const QString phone = m_state.customer ? m_state.customer->phoneNumber : QString();
    std::exception_ptr failure;
    try {
        const ApplyPolicyRepository answer = co_await CustomerClient().applyPolicy(
            m_state.coupons, m_state.customerPolicySelects, m_state.products, order, phone,
            m_state.totalOrder, pointsMoney);
        if (event.notifierGone())
            co_return std::nullopt;
        event.end();
        double discount = 0.0;
        for (const PolicyResultModel& voucher : answer.data.data)
            discount += voucher.total;
        CheckoutState next = m_state;
        next.appliedFor = sent;
        next.totalPayment = next.totalOrder - discount; // may go below zero: left as it is
        next.totalDiscount = discount;
        next.vouchers = answer.data.data;
        if (!answer.data.dataCreateVouchers.is_null())
            next.createVouchers = answer.data.dataCreateVouchers;
        setState(std::move(next));
        savePolicyToLocal(order);
        co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
    }
    QString message = failed + causeLine(failure);
    if (event.notifierGone())
        co_return message;
    if (refusedAsGone(failure) && !m_state.coupons.empty()) {
        const QStringList dropped = co_await dropCouponsNoLongerHeld(order);
        if (event.notifierGone())
            co_return message;
        if (!dropped.isEmpty())
            message += droppedCoupons.arg(dropped.join(QStringLiteral(", ")));
    }
    // What an earlier application granted is not what the server would grant now: the
    // bill shows, and the payment sends, no discount until one is applied again.
    CheckoutState next = m_state;
    next.event = CheckoutEvent::normal;
    next.appliedFor.reset();
    setState(std::move(next));
    co_return message;
}
