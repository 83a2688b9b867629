#pragma once

#include "base/json/local_date_time.h"
#include "ip_order_model.h"
#include "order_model.h"
#include "product_checkout_model.h"
#include "product_model.h"

#include <vector>

// A kitchen or cancellation ticket the server recorded and no printer has printed yet: the
// print request as it was made, asked again under the sending's key so that only the printers
// that missed it print.
struct UnprintedTicketModel {
    OrderModel order;
    int printStatus = 0;
    std::optional<int> timesOrder;
    std::vector<IpOrderModel> printers;
    std::optional<QString> orderNote;
    std::optional<QString> contentCancelOrder;
    std::optional<std::vector<ProductModel>> products;
    std::optional<std::vector<ProductCheckoutModel>> productCheckout;
    LocalDateTime time;

    bool operator==(const UnprintedTicketModel&) const = default;
    RECORD(UnprintedTicketModel, FIELD(order, "order"), FIELD(printStatus, "print_status"),
           FIELD(timesOrder, "times_order"), FIELD(printers, "printers"),
           FIELD(orderNote, "order_note"), FIELD(contentCancelOrder, "content_cancel_order"),
           FIELD(products, "products"), FIELD(productCheckout, "product_checkout"),
           FIELD(time, "time"))
};
