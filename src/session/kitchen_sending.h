#pragma once

// One sending to the kitchen or cancellation as KitchenSender runs it (kitchen_sender.cpp);
// its sendings and cancellations build it (kitchen_sender_sendings.cpp). Not for screens.

#include "base/models/pending_sending.h"
#include "base/models/product_order_time_model.h"
#include "bill_verdict.h"
#include "core/network/order_client.h"
#include "kitchen_sender.h"
#include "sending_keys.h"

struct KitchenSending {
    // Its key and what it sends: on the device from before the request leaves until the server
    // has answered it.
    PendingSending pending;
    // The printer types the dishes need: these printers must answer before anything is sent.
    std::vector<int> printerTypes;
    // A kitchen sending's dishes: they leave the collection when a new sending starts, and go
    // back into it when the server refuses the sending or it never reached the server.
    std::vector<ProductModel> portions;
    // A kitchen sending's total, as the cart computed it.
    double total = 0.0;
    // Made by this press: no earlier attempt of it can have reached the server.
    bool isNew = false;
    int printStatus = 0;
    PrintInBillContent ticket;
    RetryDialog retryDialog;
    QString name;
    QString notPrinted;
    QString notRecorded;
    // Added to the error when the answer was lost: the server may have applied the request.
    QString unanswered;
    // Added to the error when its connection was never made: the server cannot have it.
    QString notReached;
    // The request history, stamped with the start of the flow.
    std::vector<ProductOrderTimeModel> history;
};

struct KitchenOutcome {
    // The server has the request and the device has settled it: its pending row is gone.
    bool settled = false;
    // No answer came, or a 5xx after which the server may have applied it: its row stays.
    bool unanswered = false;
    // Nothing, or what the waiter is told.
    std::optional<QString> message;
};

// A cancellation whose answer was lost as the bill judges it, and what the waiter is told.
struct CancelJudgement {
    BillVerdict verdict;
    std::optional<QString> message;
};

// The texts of these flows, named once so that every path of a flow shows the same words.
inline const QString sentNotRecorded = QStringLiteral("Đã gọi món, nhưng không lưu được trên máy");
inline const QString ticketKeptForLater = QStringLiteral(
    "Phiếu chưa in được giữ lại trên đơn bàn: khi máy in sẵn sàng, bấm \"In lại phiếu\" trong "
    "giỏ hàng (tab món đã gọi), chỉ máy in còn thiếu phiếu mới in");
// The same for a server that does not honour keys: it prints a repeated ticket everywhere.
inline const QString ticketKeptForLaterNoKeys = QStringLiteral(
    "Phiếu chưa in được giữ lại trên đơn bàn: khi máy in sẵn sàng, bấm \"In lại phiếu\" trong "
    "giỏ hàng (tab món đã gọi); máy in đã in phiếu này sẽ in thêm một lần");
inline const QString reprintWarning =
    QStringLiteral("Lưu ý: máy in đã in phiếu này sẽ in thêm một lần");
