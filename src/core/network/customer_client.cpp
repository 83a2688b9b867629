#include "customer_client.h"

#include "client_request.h"
#include "configs/api_config.h"
#include "core/network/repository/customer_create_repository.h"

namespace {

constexpr int pointUsePolicyType = 16;
constexpr int fixedAmount = 2;

// The selection's lists travel as JSON texts inside the JSON body.
template <class T> std::string jsonText(const T& value) {
    return rec::encode(value).dump();
}

} // namespace

CustomerPolicyModel pointUsePolicy(qint64 pointsMoney) {
    return {QStringLiteral("pointuse"),
            QStringLiteral("POINTUSE"),
            pointUsePolicyType,
            {DiscountPolicy{std::nullopt, std::nullopt, fixedAmount, pointsMoney}}};
}

QCoro::Task<CustomerRepository> CustomerClient::findCustomer(OrderModel order, QString phone) {
    rec::Json body = rec::Json::object();
    body["phone_number"] = phone.toStdString();
    body["restaurant_id"] = loginIds().restaurantId;
    body["order_id"] = order.id;
    co_return co_await callApi<CustomerRepository>(
        postWithOrder(QStringLiteral("findCustomer"), ApiConfig::promotion,
                      CustomerRepository::getModelInterface(), order, bodyText(body), true),
        &rec::fromJson<CustomerRepository>);
}

QCoro::Task<bool> CustomerClient::createCustomer(QString birthday, QString familyName,
                                                 QString givenName, OrderModel order,
                                                 QString phone) {
    rec::Json body = rec::Json::object();
    body["phone"] = phone.toStdString();
    body["first_name"] = familyName.toStdString();
    body["last_name"] = givenName.toStdString();
    body["birthday"] = birthday.toStdString();
    body["order_id"] = order.id;
    // Not repeated: a creation that reached the server would be refused the second time.
    co_return co_await callApi<bool>(postWithOrder(QStringLiteral("createCustomer"),
                                                   ApiConfig::customer, QStringLiteral("bool"),
                                                   order, bodyText(body), false),
                                     [](const rec::Json& json) {
                                         rec::fromJson<CustomerCreateRepository>(json);
                                         return true;
                                     });
}

QCoro::Task<ApplyPolicyRepository>
CustomerClient::applyPolicy(std::vector<CustomerPolicyModel> coupons,
                            std::vector<CustomerPolicyModel> policySelects,
                            std::vector<ProductCheckoutModel> products, OrderModel order,
                            QString phone, double totalOrder, qint64 pointsMoney) {
    rec::Json body = rec::Json::object();
    body["list_coupon"] = jsonText(coupons);
    body["list_customer_policy"] = jsonText(policySelects);
    body["list_food"] = jsonText(products);
    body["point_use"] = pointsMoney < 1 ? std::string() : jsonText(pointUsePolicy(pointsMoney));
    body["order_id"] = order.id;
    body["phone"] = phone.toStdString();
    body["restaurant_id"] = loginIds().restaurantId;
    body["total_order"] = totalOrder;
    co_return co_await callApi<ApplyPolicyRepository>(
        postWithOrder(QStringLiteral("applyPolicy"), ApiConfig::policy,
                      ApplyPolicyRepository::getModelInterface(), order, bodyText(body), true),
        &rec::fromJson<ApplyPolicyRepository>);
}
