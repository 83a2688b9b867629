#pragma once

// A request that changes the server, kept on the device from before it leaves until the server
// has answered it: its idempotency key and what it sends. A repeat after a lost answer or a
// restart carries the same key, and the server applies the request once.

#include <QString>
#include <QUuid>
#include <optional>

struct PendingSending {
    QString kind; // one of sending_kind
    int orderId = 0;
    QString key;
    QString body;

    bool operator==(const PendingSending&) const = default;
};

// The kinds of sending kept; an order has at most one of each.
namespace sending_kind {
inline const QString order = QStringLiteral("order");   // collected dishes sent to the kitchen
inline const QString cancel = QStringLiteral("cancel"); // a cancellation of ordered dishes
inline const QString payment = QStringLiteral("payment");
} // namespace sending_kind

// The key of a new sending.
inline QString newSendingKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The key for sending `body`: the kept one when it was for the same body (the same request
// made again), otherwise a new one.
inline QString sendingKeyFor(const std::optional<PendingSending>& kept, const QString& body) {
    return kept && kept->body == body ? kept->key : newSendingKey();
}
