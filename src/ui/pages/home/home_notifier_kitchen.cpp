#include "home_notifier.h"

#include "client_call.h"
#include "dialog_service.h"
#include "firestore_service.h"
#include "local_date_time.h"
#include "local_network_service.h"
#include "order_client.h"
#include "storage_provider.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>
#include <functional>

namespace {

constexpr int statusSending = 2;
constexpr int statusCancelling = 3;
// The server is always asked for the kitchen and bar printers, whatever the dishes need.
const std::vector<int> printerTypesAsked{2, 4};

struct RetryDialog {
    QString message;
    QString title;
};

// Texts live out here: g++ 12 cannot build QStringLiteral inside a coroutine.
const QString noPrinter = QStringLiteral("Máy in chưa được thiếp lập");
const QString printerUnreachable =
    QStringLiteral("Không kết nối được máy in\nVui lòng kiểm tra lại!");
const QString printersUnknown =
    QStringLiteral("Có lỗi khi lấy thông tin máy in\nVui lòng thử lại!");
const QString sentNotPrinted = QStringLiteral("Đã gọi món, nhưng không thể in hoá đơn");
const QString cancelledNotPrinted = QStringLiteral("Đã huỷ món, nhưng không thể in hoá đơn");

const RetryDialog sentRetryDialog{sentNotPrinted, QStringLiteral("Chú ý")};
const RetryDialog cancelledRetryDialog{cancelledNotPrinted, QStringLiteral("Xác nhận")};
const QString sendingName = QStringLiteral("Gọi món");
const QString cancellingName = QStringLiteral("Huỷ món");
const QString retryAction = QStringLiteral("Thử in lại");

// One key for one sending, the same on every attempt, so the server applies a request whose
// answer was lost only once.
HttpHeaders idempotencyHeader() {
    return {{QByteArrayLiteral("Idempotency-Key"),
             QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8()}};
}

// The sending number of a request the server accepted. The request body needs the stored
// login, so that is read first: afterwards a DecodeError can only come from the answer to a
// 200, when the server already has the dishes although its answer cannot be read; the flow
// then goes on (collection cleared, ticket printed) instead of leaving them to be sent twice.
QCoro::Task<std::optional<int>>
sendAccepted(std::function<QCoro::Task<ProcessOrderRepository>()> request) {
    localStorageProvider().getDataLogin();
    try {
        co_return (co_await request()).timesOrder;
    } catch (const rec::DecodeError&) {
        co_return std::nullopt;
    }
}

struct PrintOutcome {
    bool printed = false;
    int failures = 0;
};

// Prints until the server prints or the waiter gives up with the back key.
QCoro::Task<PrintOutcome> printWithRetries(std::function<QCoro::Task<bool>()> print,
                                           RetryDialog dialog) {
    PrintOutcome outcome;
    for (;;) {
        outcome.printed = co_await print();
        if (outcome.printed)
            break;
        ++outcome.failures;
        const bool retry = co_await DialogService::current().confirmAction(
            dialog.message, dialog.title, retryAction, true);
        if (!retry)
            break;
    }
    co_return outcome;
}

void logPrintRetries(const PrintOutcome& outcome, const QString& what, const OrderModel& order) {
    if (outcome.failures == 0)
        return;
    ErrorLogModel log;
    log.action = (outcome.printed ? QStringLiteral("Thử in lại") : QStringLiteral("Huỷ in lại")) +
                 QStringLiteral(" - ") + what;
    log.errorMessage = QStringLiteral("Lần thứ %1 - %2")
                           .arg(outcome.failures)
                           .arg(outcome.printed ? QStringLiteral("true") : QStringLiteral("false"));
    log.order = rec::encode(order);
    FirestoreService::pushErrorLogs(std::move(log));
}

} // namespace

QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
HomeNotifier::getPrinterBill(OrderModel order, std::vector<int> printerTypes) {
    QPointer<HomeNotifier> self(this);
    std::vector<IpOrderModel> printers;
    std::optional<QString> problem;
    try {
        printers = co_await OrderClient().getIpPrinterOrder(order, printerTypesAsked);
        if (printers.empty())
            problem = noPrinter;
        for (const IpOrderModel& printer : printers) {
            if (std::find(printerTypes.begin(), printerTypes.end(), printer.type) ==
                printerTypes.end())
                continue;
            if (!co_await LocalNetworkService::checkPrinter(printer.ip, printer.port))
                problem = printerUnreachable;
        }
    } catch (...) {
        problem = printersUnknown;
    }
    if (self)
        updateEvent();
    co_return std::pair{std::move(printers), std::move(problem)};
}

namespace {

// One sending to the kitchen or cancellation, all that differs between the two.
struct KitchenSending {
    HomeEvent event;
    // The printer types the dishes need: these printers must answer before anything is sent.
    std::vector<int> printerTypes;
    // The request to the server, made with the sending's idempotency key.
    std::function<QCoro::Task<ProcessOrderRepository>(OrderClient&, const HttpHeaders&)> request;
    // Whether the accepted request ends the order's collection on the device.
    bool clearsCollection = false;
    int printStatus = 0;
    PrintInBillContent ticket;
    RetryDialog retryDialog;
    QString name;
    QString notPrinted;
    // The request history, stamped with the start of the flow.
    std::vector<ProductOrderTimeModel> history;
};

// Checks the printers, sends, prints the ticket (offering retries) and records the history.
// Nothing, or the message for the waiter; the event is back to normal at the end.
QCoro::Task<std::optional<QString>> sendToKitchen(HomeNotifier& notifier, OrderModel order,
                                                  KitchenSending sending) {
    QPointer<HomeNotifier> self(&notifier);
    const LocalStorage& storage = localStorageProvider();
    notifier.updateEvent(sending.event);
    try {
        auto [printers, problem] = co_await notifier.getPrinterBill(order, sending.printerTypes);
        if (problem) {
            if (self)
                self->updateEvent();
            co_return problem;
        }

        OrderClient client;
        const HttpHeaders key = idempotencyHeader();
        const std::optional<int> timesOrder =
            co_await sendAccepted([&] { return sending.request(client, key); });
        if (sending.clearsCollection)
            storage.deleteOrder(order.id);

        const PrintOutcome outcome = co_await printWithRetries(
            [&] {
                return client.processOrderInBill(printers, order, sending.printStatus, timesOrder,
                                                 sending.ticket);
            },
            sending.retryDialog);
        logPrintRetries(outcome, sending.name, order);

        for (const ProductOrderTimeModel& entry : sending.history)
            storage.updateOrderTime(order.id, entry);
        if (self)
            self->updateEvent();
        co_return outcome.printed ? std::nullopt : std::optional(sending.notPrinted);
    } catch (...) {
        if (self)
            self->updateEvent();
        co_return client_call::failureText(std::current_exception());
    }
}

} // namespace

QCoro::Task<std::optional<QString>> HomeNotifier::processOrder(OrderModel order, QString note,
                                                               std::vector<ProductModel> products,
                                                               double total) {
    const LocalDateTime startedAt = LocalDateTime::now();
    KitchenSending sending;
    sending.event = HomeEvent::processOrder;
    for (const ProductModel& product : products) {
        sending.printerTypes.push_back(product.printerType.value_or(0));
        sending.history.push_back({product.id, product.numberSelecting, startedAt, note});
    }
    sending.request = [order, products, total](OrderClient& client, const HttpHeaders& key) {
        return client.processOrder(order, products, total, key);
    };
    sending.clearsCollection = true;
    sending.printStatus = statusSending;
    sending.ticket.orderNote = note;
    sending.ticket.products = products;
    sending.retryDialog = sentRetryDialog;
    sending.name = sendingName;
    sending.notPrinted = sentNotPrinted;
    co_return co_await sendToKitchen(*this, std::move(order), std::move(sending));
}

QCoro::Task<std::optional<QString>>
HomeNotifier::cancelDishInOrder(QString contentCancel, OrderModel order,
                                std::vector<ProductCheckoutModel> items) {
    const LocalDateTime startedAt = LocalDateTime::now();
    KitchenSending sending;
    sending.event = HomeEvent::cancelDishInOrder;
    for (const ProductCheckoutModel& item : items) {
        sending.printerTypes.push_back(item.printerType.value_or(0));
        sending.history.push_back({item.id, item.quantityCancel, startedAt, contentCancel});
    }
    sending.request = [order, items](OrderClient& client, const HttpHeaders& key) {
        return client.cancelDishInOrder(order, items, key);
    };
    sending.printStatus = statusCancelling;
    sending.ticket.contentCancelOrder = contentCancel;
    sending.ticket.productCheckout = items;
    sending.retryDialog = cancelledRetryDialog;
    sending.name = cancellingName;
    sending.notPrinted = cancelledNotPrinted;
    co_return co_await sendToKitchen(*this, std::move(order), std::move(sending));
}
