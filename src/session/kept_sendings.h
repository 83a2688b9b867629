#pragma once

// What of each order waits for the server's answer, from the sendings kept on the device: the
// dishes of a kitchen sending (out of the collection, not yet known on the bill) and
// cancellations. Read once whenever they may have changed (a sending takes the collection, a
// refusal gives it back, every flow ends with a state change, a bill read settles one), for
// every screen that counts them apart until they are settled.

#include <QHash>
#include <QList>
#include <QObject>

struct DishesInFlight {
    // Distinct dishes of the waiting kitchen sending, and what they come to.
    int dishes = 0;
    double amount = 0.0;
    // A kitchen sending or a cancellation waits.
    bool waiting = false;
};

class KeptSendings : public QObject {
    Q_OBJECT

public:
    explicit KeptSendings(QObject* parent = nullptr);

    // Nothing waits as far as a store that cannot be read tells; the cart says why.
    DishesInFlight inFlight(int orderId) const { return m_inFlight.value(orderId); }
    // The orders with a kitchen sending or a cancellation waiting, in ascending order.
    const QList<int>& ordersWaiting() const { return m_ordersWaiting; }

signals:
    void changed();

private:
    void read();

    QHash<int, DishesInFlight> m_inFlight;
    QList<int> m_ordersWaiting;
};

KeptSendings& keptSendings();
