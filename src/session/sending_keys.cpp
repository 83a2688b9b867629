/*
 * Keeps a record of an unanswered request in the device's store, found by kind and order, and
 * reads it back to tell a repeat from a new request. Keeping a key lets a store failure out to the
 * caller, while checking and forgetting catch it. The two functions outside the namespace turn a
 * failure into words for the waiter and into a log entry.
 */
#include "sending_keys.h"

#include "core/services/firestore_service.h"
#include "core/storages/local_storage.h"

namespace {

const QString storeFailedNotSent =
    QStringLiteral("Lỗi lưu trữ trên máy nên chưa gửi, vui lòng thử lại");

} // namespace

namespace sending_keys {

QString keepFor(const QString& kind, int orderId, const QString& body) {
    const LocalStorage& storage = localStorageProvider();
    // Read before the write below, since the record already kept decides whether its key is used
    // again.
    const QString key = sendingKeyFor(storage.getPendingSending(kind, orderId), body);
    storage.putPendingSending({kind, orderId, key, body});
    return key;
}

bool isKept(const QString& kind, int orderId, bool whenUnreadable) {
    try {
        return localStorageProvider().getPendingSending(kind, orderId).has_value();
    } catch (...) {
        return whenUnreadable;
    }
}

bool stillKept(const PendingSending& sent) {
    try {
        const auto kept = localStorageProvider().getPendingSending(sent.kind, sent.orderId);
        // Presence alone is not enough: a later request of the same kind and order may be kept
        // under another key.
        return kept && kept->key == sent.key;
    } catch (...) {
        return true; // the records that follow tell what is wrong with the store
    }
}

void forgetQuietly(const QString& kind, int orderId) {
    try {
        localStorageProvider().deletePendingSending(kind, orderId);
    } catch (...) {
    }
}

} // namespace sending_keys

QString storeFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NewerStoreError& newer) {
        return QString::fromUtf8(newer.what());
    } catch (...) {
        return storeFailedNotSent;
    }
}

void logNotRecorded(const QString& failure, const QString& what, const OrderModel& order) {
    ErrorLogModel log;
    log.action = what + QStringLiteral(" - lưu trên máy");
    log.errorMessage = failure;
    log.order = rec::encode(order);
    FirestoreService::pushErrorLogs(std::move(log));
}
