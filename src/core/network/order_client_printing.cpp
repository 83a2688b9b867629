#include "client_call.h"
#include "configs/api_config.h"
#include "core/storages/local_storage.h"
#include "order_client.h"
#include "ticket_lines.h"

namespace {

constexpr int statusSending = 2;

rec::Json sendingLine(const ProductModel& product) {
    rec::Json line = rec::Json::object();
    line["id"] = product.id;
    line["name"] = rec::encode(product.name);
    line["price"] = rec::encode(product.unitPrice);
    line["dollarSign"] = "vnđ";
    line["count"] = product.numberSelecting;
    line["unit"] = rec::encode(product.unit);
    line["printer_type"] = rec::encode(product.printerType);
    line["tax"] = product.tax;
    return line;
}

template <class T, class ToLine>
rec::Json linesOf(const std::optional<std::vector<T>>& items, ToLine toLine) {
    if (!items)
        return nullptr;
    rec::Json lines = rec::Json::array();
    for (const T& item : *items)
        lines.push_back(toLine(item));
    return lines;
}

QByteArray printBody(const std::vector<IpOrderModel>& printers, const OrderModel& order, int status,
                     std::optional<int> timesOrder, const PrintInBillContent& content) {
    const auto login = localStorageProvider().getDataLogin();
    rec::Json ticketOrder = rec::Json::object();
    ticketOrder["code"] = order.misc.toStdString();
    ticketOrder["order_time"] = rec::encode(timesOrder);
    ticketOrder["table_name"] = order.name.toStdString();

    rec::Json body = rec::Json::object();
    body["content_cancel_order"] = rec::encode(content.contentCancelOrder);
    body["description"] = rec::encode(content.orderNote);
    body["restaurant"] = login ? rec::encode(login->restaurant) : rec::Json();
    body["order"] = std::move(ticketOrder);
    body["order_id"] = order.id;
    body["infoPrint"] = rec::encode(printers);
    body["orderLineItems"] =
        status == statusSending
            ? linesOf(content.products, sendingLine)
            : linesOf(content.productCheckout, [](const ProductCheckoutModel& item) {
                  return checkoutLine(item, TicketKind::cancellation);
              });
    body["status"] = status;
    return QByteArray::fromStdString(body.dump());
}

bool isOne(const QByteArray& body) {
    return wholeNumber(body) == 1;
}

} // namespace

QCoro::Task<std::vector<IpOrderModel>>
OrderClient::getIpPrinterOrder(OrderModel order, std::vector<int> printerTypes) {
    ClientCall call;
    call.action = QStringLiteral("Lấy ip máy in");
    call.api = ApiConfig::listTableUsing + QStringLiteral("?type_order=") +
               QString::number(order.id) + QStringLiteral("&printer_type=") +
               idListText(printerTypes);
    call.modelInterface = IpOrderModel::getModelInterface();
    call.retry = true;
    call.order = rec::encode(order);
    co_return co_await callApi<std::vector<IpOrderModel>>(
        std::move(call), [](const rec::Json& json) {
            const rec::Json ipOrder = rec::fromJson<OrdersRepository>(json).data.ipOrder;
            if (ipOrder.is_null())
                return std::vector<IpOrderModel>{};
            return rec::decode<std::vector<IpOrderModel>>(ipOrder,
                                                          "OrdersRepository.data.ip_order");
        });
}

QCoro::Task<bool> OrderClient::processOrderInBill(std::vector<IpOrderModel> printers,
                                                  OrderModel order, int status,
                                                  std::optional<int> timesOrder,
                                                  PrintInBillContent content,
                                                  HttpHeaders extraHeaders) {
    ClientCall call;
    call.headers = std::move(extraHeaders);
    call.action = status == statusSending ? QStringLiteral("Gọi món - in bill")
                                          : QStringLiteral("Huỷ món - in bill");
    call.api = ApiConfig::printInBillOrder;
    call.modelInterface = QStringLiteral("bool");
    call.method = ClientCall::Method::Post;
    call.logRequest = true;
    call.retry = true;
    call.order = rec::encode(order);
    ErrorLogModel log = client_call::startRecord(call);
    // The caller offers a retry on false, so no failure may escape as an exception.
    try {
        call.body = printBody(printers, order, status, timesOrder, content);
        auto attempt = [&call] { return client_call::send(call); };
        const HttpResponse response = co_await standardRetry(attempt, client_call::mayRepeat(call));
        log = client_call::withResponse(std::move(log), call, response);
        if (response.statusCode != 200)
            throw AppException::fromStatusCode(response.statusCode);
        if (!isOne(response.body))
            throw AppException(QStringLiteral("in bill order lỗi"));
        co_return true;
    } catch (...) {
        client_call::logFailure(std::move(log), std::current_exception());
    }
    co_return false;
}
