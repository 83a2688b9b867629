#pragma once

// The table-order domain of the REST server: tables and open orders, creating, changing and
// cancelling orders, sending dishes to the kitchen and cancelling them, the bill lines.
// Stateless; every call follows the client-call logging pattern.

#include "base/models/comment_model.h"
#include "base/models/ip_order_model.h"
#include "base/models/order_model.h"
#include "base/models/policy_result_model.h"
#include "base/models/product_model.h"
#include "core/network/repository/create_order_repository.h"
#include "core/network/repository/orders_repository.h"
#include "core/network/repository/process_order_repository.h"
#include "core/network/repository/product_checkout_repository.h"
#include "http_transport.h"

#include <QCoroTask>
#include <optional>
#include <vector>

// The ticket content of a print request (order_client_printing.cpp): a sending prints
// `products` with the note, a cancellation `productCheckout` with its reason.
struct PrintInBillContent {
    std::optional<QString> contentCancelOrder;
    std::optional<QString> orderNote;
    std::optional<std::vector<ProductCheckoutModel>> productCheckout;
    std::optional<std::vector<ProductModel>> products;
};

class OrderClient {
public:
    QCoro::Task<OrdersRepository> getOrders();
    // Creates (placeholder order, ids of free tables), changes (the order, its new tables) or
    // cancels (the order, no tables) a table order.
    QCoro::Task<CreateOrderRepository> createAndUpdateOrder(std::vector<int> tableIds,
                                                            OrderModel order);
    // extraHeaders travel with every attempt (the sender's "Idempotency-Key").
    QCoro::Task<ProcessOrderRepository> processOrder(OrderModel order,
                                                     std::vector<ProductModel> products,
                                                     double total, HttpHeaders extraHeaders = {});
    // The lines carry their (negative) quantityCancel as the portions to cancel.
    QCoro::Task<ProcessOrderRepository> cancelDishInOrder(OrderModel order,
                                                          std::vector<ProductCheckoutModel> items,
                                                          HttpHeaders extraHeaders = {});
    QCoro::Task<ProductCheckoutRepository> getProductCheckout(OrderModel order);

    // The printers of the order for the given printer types; none when the server has none.
    QCoro::Task<std::vector<IpOrderModel>> getIpPrinterOrder(OrderModel order,
                                                             std::vector<int> printerTypes);
    // Asks the server to print a kitchen ticket (status 2) or a cancellation ticket (any
    // other status). True only when the server answered 200 with body 1; never throws. With
    // the sending's key the server gives each printer its ticket once, whatever the retries.
    QCoro::Task<bool> processOrderInBill(std::vector<IpOrderModel> printers, OrderModel order,
                                         int status, std::optional<int> timesOrder,
                                         PrintInBillContent content = {},
                                         HttpHeaders extraHeaders = {});
    // Records the payment of the bill (its body made by paymentBody, below, or kept on the
    // device and sent again as it was); the server prints the bill at the printers
    // (order_client_payment.cpp). True for 200 with body 1; false for body 0, a payment
    // recorded whose bill some printer did not take; anything else throws.
    QCoro::Task<bool> sendPayment(OrderModel order, QByteArray body, HttpHeaders extraHeaders);
};

// The payment's request body; the same inputs always give the same text.
QByteArray paymentBody(const std::optional<CommentModel>& comment, const rec::Json& createVouchers,
                       const std::vector<IpOrderModel>& printers, const OrderModel& order,
                       const std::vector<ProductCheckoutModel>& lines,
                       const std::vector<PolicyResultModel>& vouchers);

// The shared instance the order lists use.
OrderClient& orderClientProvider();

// "[3, 7]": how the server takes a list of ids inside a text.
QString idListText(const std::vector<int>& ids);
