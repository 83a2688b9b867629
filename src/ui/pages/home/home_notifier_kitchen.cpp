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
const QString sentNotRecorded = QStringLiteral("Đã gọi món, nhưng không lưu được trên máy");
const QString cancelledNotRecorded = QStringLiteral("Đã huỷ món, nhưng không lưu được trên máy");
const QString alreadySent =
    QStringLiteral("Các món này đã được gọi trước đó, vui lòng kiểm tra lại giỏ hàng");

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

// The server has the dishes but the device's own records of them failed.
void logNotRecorded(const QString& failure, const QString& what, const OrderModel& order) {
    ErrorLogModel log;
    log.action = what + QStringLiteral(" - lưu trên máy");
    log.errorMessage = failure;
    log.order = rec::encode(order);
    FirestoreService::pushErrorLogs(std::move(log));
}

} // namespace

QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
HomeNotifier::checkPrinters(OrderModel order, std::vector<int> printerTypes) {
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
    co_return std::pair{std::move(printers), std::move(problem)};
}

QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
HomeNotifier::getPrinterBill(OrderModel order, std::vector<int> printerTypes) {
    QPointer<HomeNotifier> self(this);
    auto result = co_await checkPrinters(std::move(order), std::move(printerTypes));
    if (self)
        updateEvent();
    co_return result;
}

// One sending to the kitchen or cancellation, all that differs between the two.
struct HomeNotifier::KitchenSending {
    HomeEvent event;
    // The printer types the dishes need: these printers must answer before anything is sent.
    std::vector<int> printerTypes;
    // The request to the server, made with the sending's idempotency key.
    std::function<QCoro::Task<ProcessOrderRepository>(OrderClient&, const HttpHeaders&)> request;
    // The dishes whose collection the accepted request ends on the device (a sending's own).
    std::optional<std::vector<ProductModel>> clearsCollection;
    int printStatus = 0;
    PrintInBillContent ticket;
    RetryDialog retryDialog;
    QString name;
    QString notPrinted;
    QString notRecorded;
    // The request history, stamped with the start of the flow.
    std::vector<ProductOrderTimeModel> history;
};

// Checks the printers, sends, prints the ticket (offering retries) and records the history.
// Nothing, or the message for the waiter. The processing dialog stays up from the start to
// the end, which closes with finishOperation() on every path.
QCoro::Task<std::optional<QString>> HomeNotifier::sendToKitchen(OrderModel order,
                                                                KitchenSending sending) {
    QPointer<HomeNotifier> self(this);
    const auto finish = [self] {
        if (self)
            self->finishOperation();
    };
    const LocalStorage& storage = localStorageProvider();
    updateEvent(sending.event);
    std::optional<int> timesOrder;
    OrderClient client;
    std::vector<IpOrderModel> printers;
    try {
        auto [found, problem] = co_await checkPrinters(order, sending.printerTypes);
        if (problem) {
            finish();
            co_return problem;
        }
        printers = std::move(found);
        const HttpHeaders key = idempotencyHeader();
        timesOrder = co_await sendAccepted([&] { return sending.request(client, key); });
    } catch (...) {
        finish();
        co_return client_call::failureText(std::current_exception());
    }

    // The server has the dishes: from here on the sending is done whatever else fails. A
    // failure of the device's own records is logged and told, and the dishes are remembered
    // so that they are never sent again.
    std::optional<QString> notRecorded;
    const auto record = [&notRecorded](const std::function<void()>& write) {
        try {
            write();
        } catch (...) {
            notRecorded = client_call::failureText(std::current_exception());
        }
    };
    if (sending.clearsCollection) {
        record([&] { storage.deleteOrder(order.id); });
        if (notRecorded && self)
            self->m_sentNotCleared[order.id] = *sending.clearsCollection;
    }

    const PrintOutcome outcome = co_await printWithRetries(
        [&] {
            return client.processOrderInBill(printers, order, sending.printStatus, timesOrder,
                                             sending.ticket);
        },
        sending.retryDialog);
    logPrintRetries(outcome, sending.name, order);

    for (const ProductOrderTimeModel& entry : sending.history)
        record([&] { storage.updateOrderTime(order.id, entry); });
    if (notRecorded)
        logNotRecorded(*notRecorded, sending.name, order);
    finish();

    QStringList told;
    if (!outcome.printed)
        told << sending.notPrinted;
    if (notRecorded)
        told << sending.notRecorded;
    co_return told.isEmpty() ? std::nullopt : std::optional(told.join(QLatin1Char('\n')));
}

bool HomeNotifier::clearEarlierSending(const OrderModel& order) {
    const auto earlier = m_sentNotCleared.find(order.id);
    if (earlier == m_sentNotCleared.end())
        return true;
    try {
        m_storage.removeSentPortions(order.id, earlier->second);
    } catch (...) {
        logNotRecorded(client_call::failureText(std::current_exception()), sendingName, order);
        return false;
    }
    m_sentNotCleared.erase(earlier);
    return true;
}

QCoro::Task<std::optional<QString>> HomeNotifier::processOrder(OrderModel order, QString note,
                                                               std::vector<ProductModel> products,
                                                               double total) {
    if (m_sentNotCleared.contains(order.id)) {
        // What the cart holds may still be dishes the server already has: nothing is sent
        // until they are out of the collection, which the waiter then sees again.
        const bool cleared = clearEarlierSending(order);
        finishOperation();
        co_return cleared ? alreadySent : sentNotRecorded;
    }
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
    sending.clearsCollection = products;
    sending.printStatus = statusSending;
    sending.ticket.orderNote = note;
    sending.ticket.products = products;
    sending.retryDialog = sentRetryDialog;
    sending.name = sendingName;
    sending.notPrinted = sentNotPrinted;
    sending.notRecorded = sentNotRecorded;
    co_return co_await sendToKitchen(std::move(order), std::move(sending));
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
    sending.notRecorded = cancelledNotRecorded;
    co_return co_await sendToKitchen(std::move(order), std::move(sending));
}
