/*
 * Keeps one order's last bill lines and answers for them after a failed reading. A success
 * replaces the lines and their time and ends the stale state; a failure hands the same lines back
 * and starts it. Changes of that state pass through setStaleSince, where changed() is emitted.
 */
#include "bill_lines_freshness.h"

#include "base/state/registry.h"

#include <QJSEngine>

BillLinesFreshness::BillLinesFreshness(QObject* parent)
    : QObject(parent) {}

BillLinesFreshness* BillLinesFreshness::create(QQmlEngine*, QJSEngine*) {
    BillLinesFreshness* freshness = &billLinesFreshness();
    // C++ callers share this instance, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(freshness, QJSEngine::CppOwnership);
    return freshness;
}

void BillLinesFreshness::setStaleSince(QDateTime since) {
    if (since == m_staleSince)
        return;
    m_staleSince = std::move(since);
    emit changed();
}

void BillLinesFreshness::readSucceeded(int orderId, std::vector<ProductCheckoutModel> lines) {
    m_orderId = orderId;
    m_lines = std::move(lines);
    m_readAt = QDateTime::currentDateTime();
    m_possiblyClosed.reset();
    setStaleSince({});
}

std::optional<std::vector<ProductCheckoutModel>> BillLinesFreshness::readFailed(int orderId) {
    if (m_orderId != orderId) {
        // The kept lines are another order's or there are none, so none stand in and none need
        // marking.
        setStaleSince({});
        return std::nullopt;
    }
    // Later failures in a row keep the time of the first, so changed() is not emitted again for
    // lines already marked old.
    if (current())
        setStaleSince(QDateTime::currentDateTime());
    return m_lines;
}

void BillLinesFreshness::forget() {
    m_orderId.reset();
    m_lines.clear();
    m_possiblyClosed.reset();
    setStaleSince({});
}

void BillLinesFreshness::markPossiblyClosed(int orderId) {
    m_possiblyClosed = orderId;
}

void BillLinesFreshness::clearPossiblyClosed() {
    m_possiblyClosed.reset();
}

QString BillLinesFreshness::notCurrentText() const {
    if (current())
        return {};
    return QStringLiteral("Không cập nhật được · số liệu lúc ") +
           m_readAt.toString(QStringLiteral("HH:mm:ss"));
}

BillLinesFreshness& billLinesFreshness() {
    return Registry::instance().get<BillLinesFreshness>(
        QStringLiteral("billLinesFreshness"), [] { return new BillLinesFreshness(nullptr); });
}
