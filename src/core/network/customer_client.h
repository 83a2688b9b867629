#pragma once

// Loyalty customers: finding one by phone with the policies offered, creating one, and having
// the server compute the discounts of a selection.

#include "base/models/order_model.h"
#include "base/models/product_checkout_model.h"
#include "core/network/repository/apply_policy_repository.h"
#include "core/network/repository/customer_repository.h"

#include <QCoroTask>
#include <vector>

class CustomerClient {
public:
    QCoro::Task<CustomerRepository> findCustomer(OrderModel order, QString phone);
    // birthday as "yyyy-MM-dd"; true once the server accepted the customer.
    QCoro::Task<bool> createCustomer(QString birthday, QString familyName, QString givenName,
                                     OrderModel order, QString phone);
    // pointsMoney below 1 sends no points entry.
    QCoro::Task<ApplyPolicyRepository> applyPolicy(std::vector<CustomerPolicyModel> coupons,
                                                   std::vector<CustomerPolicyModel> policySelects,
                                                   std::vector<ProductCheckoutModel> products,
                                                   OrderModel order, QString phone,
                                                   double totalOrder, qint64 pointsMoney);
};

// The points entry of a selection, as the server takes it: policy type 16, a fixed amount.
CustomerPolicyModel pointUsePolicy(qint64 pointsMoney);
