#include "base/models/unprinted_ticket_model.h"
#include "configs/string_config.h"
#include "core/network/client_call.h"
#include "core/network/client_request.h"
#include "core/network/keyed_servers.h"
#include "core/services/firestore_service.h"
#include "core/services/local_network_service.h"
#include "core/storages/local_storage.h"
#include "kitchen_sending.h"
#include "sending_keys.h"

#include <QPointer>
#include <algorithm>

namespace {

// The server is always asked for the kitchen and bar printers, whatever the dishes need.
const std::vector<int> printerTypesAsked{2, 4};

// The texts of these flows, named once so that every path of a flow shows the same words.
const QString printersUnknown =
    QStringLiteral("Có lỗi khi lấy thông tin máy in\nVui lòng thử lại!");
const QString serverUnanswered =
    QStringLiteral("Máy chủ không phản hồi\nVui lòng kiểm tra kết nối tới máy chủ rồi thử lại");
const QString ticketStillUnprinted =
    QStringLiteral("Vẫn chưa in được phiếu\nVui lòng kiểm tra máy in rồi bấm \"In lại phiếu\"");

// The sending number of a request the server accepted. The request body's login has been read
// before, so a DecodeError can only come from the answer to a 200: the server already has the
// request although its answer cannot be read, and the flow goes on as accepted.
QCoro::Task<std::optional<int>>
sendAccepted(std::function<QCoro::Task<ProcessOrderRepository>()> request) {
    try {
        co_return (co_await request()).timesOrder;
    } catch (const rec::DecodeError&) {
        co_return std::nullopt;
    }
}

} // namespace

struct PrintOutcome {
    bool printed = false;
    int failures = 0;
};

namespace {

// The sending's request to the server, made with its idempotency key: a kitchen sending's
// dishes, or a cancellation's bill lines.
QCoro::Task<ProcessOrderRepository> requestOf(OrderClient& client, const OrderModel& order,
                                              const KitchenSending& sending,
                                              const HttpHeaders& key) {
    if (sending.pending.kind == sending_kind::order)
        return client.processOrder(order, sending.portions, sending.total, key);
    return client.cancelDishInOrder(
        order, sending.ticket.productCheckout.value_or(std::vector<ProductCheckoutModel>{}), key);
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

// The server cannot have applied the request: it refused it, or it is new and its connection
// was never made (an earlier press's attempt of a kept one may have reached the server).
bool notApplied(std::exception_ptr failure, const KitchenSending& sending) {
    return client_call::isRefusal(failure) || (sending.isNew && client_call::neverReached(failure));
}

// What the waiter is told when the request failed. When the server cannot have applied it,
// its pending row goes, and a sending's dishes go back into the collection. Without an answer
// the row stays, and the same request with the same key can still be made.
QString afterFailure(std::exception_ptr failure, const KitchenSending& sending,
                     const OrderModel& order) {
    if (!notApplied(failure, sending))
        return client_call::failureText(failure) + QLatin1Char('\n') + sending.unanswered;
    const QString text =
        client_call::isRefusal(failure)
            ? client_call::refusalText(failure)
            : client_call::failureText(failure) + QLatin1Char('\n') + sending.notReached;
    try {
        if (sending.pending.kind == sending_kind::order)
            localStorageProvider().returnKitchenSending(order.id, sending.portions);
        else
            localStorageProvider().deletePendingSending(sending.pending.kind, order.id);
    } catch (...) {
        logNotRecorded(client_call::failureText(std::current_exception()), sending.name, order);
    }
    return text;
}

// The ticket of an accepted request as the device keeps it until a printer has taken it.
PendingSending unprintedTicket(const PendingSending& sent, const OrderModel& order,
                               const std::vector<IpOrderModel>& printers,
                               std::optional<int> timesOrder, const KitchenSending& sending) {
    UnprintedTicketModel ticket;
    ticket.order = order;
    ticket.printStatus = sending.printStatus;
    ticket.timesOrder = timesOrder;
    ticket.printers = printers;
    ticket.orderNote = sending.ticket.orderNote;
    ticket.contentCancelOrder = sending.ticket.contentCancelOrder;
    ticket.products = sending.ticket.products;
    ticket.productCheckout = sending.ticket.productCheckout;
    ticket.time = LocalDateTime::now();
    return {sent.kind, order.id, sent.key, rec::toJsonText(ticket)};
}

} // namespace

KitchenSender::KitchenSender(SendingQuestions& questions, QObject* parent)
    : QObject(parent)
    , m_questions(questions) {}

QCoro::Task<PrintOutcome> KitchenSender::printWithRetries(std::function<QCoro::Task<bool>()> print,
                                                          RetryDialog dialog, bool offerRetry) {
    QPointer<KitchenSender> self(this);
    PrintOutcome outcome;
    // Without keys the server cannot tell a retry from a new ticket.
    if (!keyed_servers::configuredServerHonoursKeys())
        dialog.message += QLatin1Char('\n') + reprintWarning;
    for (;;) {
        outcome.printed = co_await print();
        if (outcome.printed)
            break;
        ++outcome.failures;
        if (!offerRetry || !self)
            break;
        if (!co_await self->m_questions.retryPrint(dialog))
            break;
    }
    co_return outcome;
}

QCoro::Task<std::pair<std::vector<IpOrderModel>, std::optional<QString>>>
KitchenSender::checkPrinters(OrderModel order, std::vector<int> printerTypes) {
    std::vector<IpOrderModel> printers;
    std::optional<QString> problem;
    try {
        printers = co_await OrderClient().getIpPrinterOrder(order, printerTypesAsked);
        if (printers.empty())
            problem = StringConfig::printerNotSetUp;
        for (const IpOrderModel& printer : printers) {
            if (std::find(printerTypes.begin(), printerTypes.end(), printer.type) ==
                printerTypes.end())
                continue;
            if (!co_await LocalNetworkService::checkPrinter(printer.ip, printer.port))
                problem = StringConfig::printerUnreachable;
        }
    } catch (const WaitStopped& stopped) {
        problem = QString::fromUtf8(stopped.what());
    } catch (...) {
        // A server that does not answer is not a printer problem.
        problem = client_call::isUnanswered(std::current_exception()) ? serverUnanswered
                                                                      : printersUnknown;
    }
    co_return std::pair{std::move(printers), std::move(problem)};
}

// Checks the printers, keeps the sending's key on the device, sends, settles the sending on
// the device with its ticket kept until printed, prints the ticket (offering retries) and
// records the history.
QCoro::Task<KitchenOutcome> KitchenSender::sendToKitchen(OrderModel order, KitchenSending sending) {
    QPointer<KitchenSender> self(this);
    const LocalStorage& storage = localStorageProvider();
    KitchenOutcome outcome;
    std::optional<int> timesOrder;
    OrderClient client;
    std::vector<IpOrderModel> printers;
    try {
        auto [found, problem] = co_await checkPrinters(order, sending.printerTypes);
        if (problem) {
            outcome.message = problem;
            co_return outcome;
        }
        printers = std::move(found);
        storage.getDataLogin(); // the request body needs it; see sendAccepted
    } catch (...) {
        outcome.message = client_call::failureText(std::current_exception());
        co_return outcome;
    }
    try {
        if (sending.isNew && sending.pending.kind == sending_kind::order)
            storage.startKitchenSending(sending.pending, sending.portions);
        else
            storage.putPendingSending(sending.pending);
    } catch (...) {
        // Sent without its key on the device, a lost answer could make it go twice.
        logNotRecorded(client_call::failureText(std::current_exception()), sending.name, order);
        outcome.message = storeFailureText(std::current_exception());
        co_return outcome;
    }
    try {
        const HttpHeaders key = idempotencyHeader(sending.pending.key);
        auto request = [&] { return requestOf(client, order, sending, key); };
        timesOrder = co_await sendAccepted(std::move(request));
    } catch (...) {
        outcome.unanswered = !notApplied(std::current_exception(), sending);
        outcome.message = afterFailure(std::current_exception(), sending, order);
        co_return outcome;
    }
    if (!self)
        co_return KitchenOutcome{};
    co_return co_await self->finishAccepted(std::move(order), std::move(sending),
                                            std::move(printers), timesOrder, true);
}

QCoro::Task<KitchenOutcome> KitchenSender::acceptFromBill(OrderModel order, KitchenSending sending,
                                                          bool offerRetry) {
    QPointer<KitchenSender> self(this);
    // The ticket still needs its printers; a failed query leaves it kept for "In lại phiếu".
    auto [printers, problem] = co_await checkPrinters(order, sending.printerTypes);
    if (!self)
        co_return KitchenOutcome{};
    co_return co_await self->finishAccepted(std::move(order), std::move(sending),
                                            std::move(printers), std::nullopt, offerRetry);
}

QCoro::Task<KitchenOutcome> KitchenSender::finishAccepted(OrderModel order, KitchenSending sending,
                                                          std::vector<IpOrderModel> printers,
                                                          std::optional<int> timesOrder,
                                                          bool offerRetry) {
    QPointer<KitchenSender> self(this);
    const LocalStorage& storage = localStorageProvider();
    KitchenOutcome outcome;
    // Settled meanwhile by a bill read: its history and ticket are recorded already.
    if (!m_acceptedKeys.contains(sending.pending.key) &&
        !sending_keys::stillKept(sending.pending)) {
        outcome.settled = true;
        co_return outcome;
    }
    OrderClient client;
    // The server has it: from here on the sending is done whatever else fails. A failure of
    // the device's own records is logged and told; its pending row then stays, so the same
    // dishes can only go again under the same key.
    std::optional<QString> notRecorded;
    const auto record = [&notRecorded](const std::function<void()>& write) {
        try {
            write();
        } catch (...) {
            notRecorded = client_call::failureText(std::current_exception());
        }
    };
    const PendingSending ticket =
        unprintedTicket(sending.pending, order, printers, timesOrder, sending);
    record([&] { storage.settleSending(sending.pending.kind, order.id, ticket); });
    outcome.settled = !notRecorded;
    if (!outcome.settled && self)
        self->m_acceptedKeys.insert(sending.pending.key, ticket);

    auto print = [&] {
        return client.processOrderInBill(printers, order, sending.printStatus, timesOrder,
                                         sending.ticket, idempotencyHeader(sending.pending.key));
    };
    const PrintOutcome printing =
        co_await printWithRetries(std::move(print), sending.retryDialog, offerRetry);
    logPrintRetries(printing, sending.name, order);
    if (printing.printed) {
        if (self && self->m_acceptedKeys.contains(sending.pending.key))
            self->m_acceptedKeys[sending.pending.key] = std::nullopt;
        record([&] { storage.deleteUnprintedTicket(sending.pending.key); });
    }

    for (const ProductOrderTimeModel& entry : sending.history)
        record([&] { storage.updateOrderTime(order.id, entry); });
    if (notRecorded)
        logNotRecorded(*notRecorded, sending.name, order);

    QStringList told;
    if (!printing.printed)
        told << sending.notPrinted
             << (keyed_servers::configuredServerHonoursKeys() ? ticketKeptForLater
                                                              : ticketKeptForLaterNoKeys);
    if (notRecorded)
        told << sending.notRecorded;
    if (!told.isEmpty())
        outcome.message = told.join(QLatin1Char('\n'));
    co_return outcome;
}

QCoro::Task<std::optional<QString>> KitchenSender::printAgain(QString key) {
    std::optional<QString> message;
    try {
        const LocalStorage& storage = localStorageProvider();
        const auto tickets = storage.getUnprintedTickets();
        const auto kept = std::find_if(tickets.begin(), tickets.end(),
                                       [&key](const PendingSending& t) { return t.key == key; });
        if (kept != tickets.end()) {
            const auto ticket = rec::fromJsonText<UnprintedTicketModel>(kept->body);
            PrintInBillContent content;
            content.orderNote = ticket.orderNote;
            content.contentCancelOrder = ticket.contentCancelOrder;
            content.products = ticket.products;
            content.productCheckout = ticket.productCheckout;
            const HttpHeaders header = idempotencyHeader(key);
            const bool printed = co_await OrderClient().processOrderInBill(
                ticket.printers, ticket.order, ticket.printStatus, ticket.timesOrder,
                std::move(content), header);
            if (printed)
                storage.deleteUnprintedTicket(key);
            else
                message = ticketStillUnprinted;
        }
    } catch (...) {
        message = client_call::failureText(std::current_exception());
    }
    co_return message;
}
