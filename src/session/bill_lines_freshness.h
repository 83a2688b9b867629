#pragma once

// What the selected order's bill lines on screen are worth. The last lines read for an order
// are kept: when a later reading of the same order fails, they stand in, marked with the time
// they were read, instead of an empty bill. A reading that finds nothing left on the bill or
// no such order marks the order as possibly closed, for the open-order check to confirm.

#include "base/models/product_checkout_model.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

class BillLinesFreshness : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool current READ current NOTIFY changed)
    // "Không cập nhật được · số liệu lúc HH:mm:ss" while old lines stand in; "" otherwise.
    Q_PROPERTY(QString notCurrentText READ notCurrentText NOTIFY changed)

public:
    // No default argument: Qt 6.4 would then build its own QML instance instead of calling
    // create().
    explicit BillLinesFreshness(QObject* parent);
    static BillLinesFreshness* create(QQmlEngine*, QJSEngine*);

    void readSucceeded(int orderId, std::vector<ProductCheckoutModel> lines);
    // The order's last lines, now not current; nothing when none are kept for it.
    std::optional<std::vector<ProductCheckoutModel>> readFailed(int orderId);
    // No order selected: nothing is kept.
    void forget();
    // The lines kept are this order's.
    bool holdsLinesOf(int orderId) const { return m_orderId == orderId; }

    void markPossiblyClosed(int orderId);
    bool possiblyClosed(int orderId) const { return m_possiblyClosed == orderId; }
    void clearPossiblyClosed();

    bool current() const { return !m_staleSince.isValid(); }
    QString notCurrentText() const;

signals:
    void changed();

private:
    void setStaleSince(QDateTime since);

    std::optional<int> m_orderId;
    std::vector<ProductCheckoutModel> m_lines;
    QDateTime m_readAt;
    QDateTime m_staleSince;
    std::optional<int> m_possiblyClosed;
};

BillLinesFreshness& billLinesFreshness();
