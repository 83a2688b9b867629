#pragma once

// The kill benchmark's own record of what its waiter collected, kept outside the app in an
// append-only text file, so that a kill -9 at any instant leaves it exact:
//
//   order 12          the order the waiter serves
//   collect 101 3     about to collect one portion of dish 101; 3 portions were collected
//   kept              ... and it was (or "undone": it was not)
//   press             "Gọi món" pressed
//
// A collect killed before its outcome was written is settled at the next start by looking at
// the device store: one portion more than before means it was kept.

#include "fault_figures.h"

#include <QFile>
#include <functional>
#include <optional>

class WaiterJournal {
public:
    explicit WaiterJournal(const QString& path);

    std::optional<int> orderId() const { return m_orderId; }
    // Portions of kept collects per dish.
    const DishCounts& collected() const { return m_collected; }
    int presses() const { return m_presses; }
    int unsettled() const { return m_unsettled; }
    // Settles a collect left without outcome, given how many portions of its dish the store
    // holds now.
    void settle(const std::function<int(int dishId)>& storedPortions);

    void recordOrder(int orderId);
    void recordCollect(int dishId, int before);
    void recordOutcome(bool kept);
    void recordPress();

private:
    void append(const QByteArray& line);

    QFile m_file;
    std::optional<int> m_orderId;
    DishCounts m_collected;
    std::optional<std::pair<int, int>> m_pending; // (dish, portions before) of an open collect
    int m_presses = 0;
    int m_unsettled = 0; // collects the store could not settle either way
};
