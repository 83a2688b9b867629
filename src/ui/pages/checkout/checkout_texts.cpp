/*
 * Turns customers, coupons and discount entries into the texts and lists the view model passes to
 * QML. The functions keep no state and work only from their arguments; couponView builds on
 * isPerProduct, shownEntries and discountLines.
 */
#include "checkout_texts.h"

#include "configs/app_config.h"

#include <QDate>
#include <QVariantMap>
#include <algorithm>

namespace checkout_texts {

QVariantList discountLines(const std::vector<DiscountPolicy>& entries) {
    QVariantList lines;
    for (const DiscountPolicy& entry : entries)
        lines << QVariantMap{{QStringLiteral("left"), entry.leftText()},
                             {QStringLiteral("right"), entry.rightText()}};
    return lines;
}

bool isPerProduct(const CustomerPolicyModel& coupon) {
    return std::any_of(coupon.discount.begin(), coupon.discount.end(),
                       [](const DiscountPolicy& entry) { return entry.name.has_value(); });
}

std::vector<DiscountPolicy> shownEntries(const CustomerPolicyModel& coupon,
                                         const std::vector<ProductCheckoutModel>& lines) {
    // A coupon without named entries is not tied to dishes, so its entries are all shown whatever
    // is on the bill.
    if (!isPerProduct(coupon))
        return coupon.discount;
    std::vector<DiscountPolicy> shown;
    for (const DiscountPolicy& entry : coupon.discount) {
        const bool onBill =
            std::any_of(lines.begin(), lines.end(), [&entry](const ProductCheckoutModel& line) {
                // The entry's id is text and the line's is a number, so 42 on the bill matches the
                // entry id "42". A per-product coupon with no match gives an empty list.
                return entry.id == QString::number(line.id);
            });
        if (onBill)
            shown.push_back(entry);
    }
    return shown;
}

QVariantMap couponView(const CustomerPolicyModel& coupon,
                       const std::vector<ProductCheckoutModel>& lines) {
    return {{QStringLiteral("id"), coupon.id},
            {QStringLiteral("name"), coupon.name},
            {QStringLiteral("perProduct"), isPerProduct(coupon)},
            {QStringLiteral("entries"), discountLines(shownEntries(coupon, lines))},
            {QStringLiteral("allEntries"), discountLines(coupon.discount)}};
}

QString birthdayText(const CustomerModel& customer) {
    if (!customer.dob)
        return QStringLiteral("Chưa có ngày sinh");
    // The first ten characters are the date part: "2001-02-03T00:00:00" is read as "2001-02-03". A
    // text that does not parse is shown as it came.
    const QDate date = QDate::fromString(customer.dob->left(10), Qt::ISODate);
    return date.isValid() ? date.toString(AppConfig::dateFormatDisplay) : *customer.dob;
}

QString levelText(const CustomerModel& customer) {
    return QStringLiteral("Hạng: ") + customer.level.value_or(QStringLiteral("Chưa có"));
}

QString pointsValueText(const CustomerModel& customer) {
    // The factors are widened to double before multiplying, so a large balance cannot overflow an
    // integer. 120 points at an exchange of 1000 give 120000.
    return QStringLiteral("Ứng với số tiền ") +
           AppConfig::currencyFormat(double(customer.pointOrZero()) *
                                     double(customer.exchangeOrOne()));
}

QString pointUseLabel(int pointUse, bool applied) {
    QString label = QStringLiteral("Sử dụng ");
    if (pointUse >= 1)
        label += applied ? QStringLiteral("(đã áp dụng)") : QStringLiteral("(chưa áp dụng)");
    return label;
}

} // namespace checkout_texts
