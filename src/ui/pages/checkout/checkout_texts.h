#pragma once

// What the "Ưu đãi" and "Hoá đơn" tabs show of the checkout state, as texts and plain lists
// that QML lays out.

#include "base/models/customer_model.h"
#include "base/models/customer_policy_model.h"
#include "base/models/product_checkout_model.h"

#include <QVariantList>
#include <vector>

namespace checkout_texts {

// The entries by the display rule: [{left, right}].
QVariantList discountLines(const std::vector<DiscountPolicy>& entries);

// A coupon with a named entry discounts dishes; it shows only the entries of dishes on the
// bill (the others through the applied-products dialog).
bool isPerProduct(const CustomerPolicyModel& coupon);
std::vector<DiscountPolicy> shownEntries(const CustomerPolicyModel& coupon,
                                         const std::vector<ProductCheckoutModel>& lines);
// {id, name, perProduct, entries (shown), allEntries}.
QVariantMap couponView(const CustomerPolicyModel& coupon,
                       const std::vector<ProductCheckoutModel>& lines);

// "03-02-2001", or "Chưa có ngày sinh".
QString birthdayText(const CustomerModel& customer);
// "Hạng: Vàng", or "Hạng: Chưa có".
QString levelText(const CustomerModel& customer);
// "Ứng với số tiền 120.000 ₫".
QString pointsValueText(const CustomerModel& customer);
// "Sử dụng " and, from one point up, "(chưa áp dụng)", or "(đã áp dụng)" while the
// application that took them stands. No amount is claimed: the server spends points only as
// far as the bill needs them, and what they took off is listed with the granted discounts.
QString pointUseLabel(int pointUse, bool applied);

} // namespace checkout_texts
