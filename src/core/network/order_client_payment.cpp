#include "app_exception.h"
#include "client_call.h"
#include "configs/api_config.h"
#include "core/storages/local_storage.h"
#include "order_client.h"
#include "ticket_lines.h"

QByteArray paymentBody(const std::optional<CommentModel>& comment, const rec::Json& createVouchers,
                       const std::vector<IpOrderModel>& printers, const OrderModel& order,
                       const std::vector<ProductCheckoutModel>& lines,
                       const std::vector<PolicyResultModel>& vouchers) {
    const auto login = localStorageProvider().getDataLogin();
    rec::Json billOrder = rec::Json::object();
    billOrder["code"] = order.misc.toStdString();
    billOrder["table_name"] = order.name.toStdString();
    rec::Json items = rec::Json::array();
    for (const ProductCheckoutModel& line : lines)
        items.push_back(checkoutLine(line, TicketKind::bill));

    rec::Json body = rec::Json::object();
    body["restaurant"] = login ? rec::encode(login->restaurant) : rec::Json();
    body["order"] = std::move(billOrder);
    body["infoPrint"] = rec::encode(printers);
    body["orderLineItems"] = std::move(items);
    body["vouchers"] = rec::encode(vouchers);
    body["createVouchers"] = createVouchers.is_null() ? rec::Json::array() : createVouchers;
    body["comment"] = rec::encode(comment);
    body["order_id"] = order.id;
    return QByteArray::fromStdString(body.dump());
}

QCoro::Task<bool> OrderClient::sendPayment(OrderModel order, QByteArray body,
                                           HttpHeaders extraHeaders) {
    ClientCall call;
    call.action = QStringLiteral("payment");
    call.api = ApiConfig::inBillTmp;
    call.modelInterface = QStringLiteral("bool");
    call.method = ClientCall::Method::Post;
    call.retry = true;
    call.order = rec::encode(order);
    call.headers = std::move(extraHeaders);
    call.body = std::move(body);
    co_return co_await callApiBody<bool>(std::move(call), [](const QByteArray& answer) {
        // 0: the payment is recorded, and a bill printer did not take the bill.
        const std::optional<int> value = wholeNumber(answer);
        if (value != 1 && value != 0)
            throw AppException(QStringLiteral("Thanh toán in bill lỗi"));
        return value == 1;
    });
}
