#pragma once

// What of the selected order is kept on the device beyond its collection: the dishes in
// flight (a sending or cancellation still waiting for the server's answer) and the tickets the
// server recorded that no printer has printed yet, each with the action that finishes it.
// Lists are short (one sending in flight per kind and order), so they are plain lists.

#include <QCoroQmlTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OrderSendingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each: name, quantity (text: "x 2", or "Huỷ 2" for a cancellation).
    Q_PROPERTY(QVariantList waitingLines READ waitingLines NOTIFY changed)
    // A kitchen sending is waiting: "Gọi món" (or "Gửi lại") sends it again under its key.
    Q_PROPERTY(bool hasWaitingSending READ hasWaitingSending NOTIFY changed)
    Q_PROPERTY(bool hasWaitingCancel READ hasWaitingCancel NOTIFY changed)
    // The order's bill, read since, shows the waiting cancellation not applied: the waiter
    // may drop it. (Shown applied, the bill read settles it by itself.)
    Q_PROPERTY(bool cancelDroppable READ cancelDroppable NOTIFY changed)
    // Each: key, title, summary.
    Q_PROPERTY(QVariantList unprintedTickets READ unprintedTickets NOTIFY changed)
    // Only the tickets with this dish (the request history of one dish); 0: all.
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY changed)
    // The server has shown it honours sending keys: a repeat is answered, not applied again.
    Q_PROPERTY(bool serverHonoursKeys READ serverHonoursKeys NOTIFY changed)
    // Why the kept records could not be read; "" when they could.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit OrderSendingsViewModel(QObject* parent = nullptr);

    QVariantList waitingLines() const { return m_waitingLines; }
    bool hasWaitingSending() const { return m_waitingSending; }
    bool hasWaitingCancel() const { return m_waitingCancel; }
    bool cancelDroppable() const { return m_cancelDroppable; }
    QVariantList unprintedTickets() const { return m_unprinted; }
    int productId() const { return m_productId; }
    void setProductId(int productId);
    QString error() const { return m_error; }
    // Asked when read: the app learns it from any answer.
    static bool serverHonoursKeys();

    Q_INVOKABLE void reload();
    // "In lại phiếu": a failure is shown in the message dialog; the lists are read again.
    Q_INVOKABLE QCoro::QmlTask printAgain(const QString& key);
    // "Bỏ yêu cầu huỷ", confirmed by the waiter.
    Q_INVOKABLE QCoro::QmlTask dropWaitingCancel();

signals:
    void changed();

private:
    QVariantList m_waitingLines;
    bool m_waitingSending = false;
    bool m_waitingCancel = false;
    bool m_cancelDroppable = false;
    QVariantList m_unprinted;
    int m_productId = 0;
    QString m_error;
};
