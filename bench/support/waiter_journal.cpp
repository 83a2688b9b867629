/*
 * Rebuilds the waiter's counts by replaying the journal's lines, then appends a line for each new
 * event. Replay and the record methods update the same members, so a new kind of line needs both.
 * An open collect stays in m_pending until an outcome closes it; settle must come before the next
 * recordCollect, which would overwrite it.
 */
#include "waiter_journal.h"

WaiterJournal::WaiterJournal(const QString& path)
    : m_file(path) {
    if (m_file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : m_file.readAll().split('\n')) {
            // The empty piece after the last newline still splits into one empty word, so words[0]
            // exists.
            const QList<QByteArray> words = line.split(' ');
            if (words[0] == "order" && words.size() == 2) {
                m_orderId = words[1].toInt();
            } else if (words[0] == "collect" && words.size() == 3) {
                m_pending = {words[1].toInt(), words[2].toInt()};
            } else if (words[0] == "kept" && m_pending) {
                ++m_collected[m_pending->first];
                m_pending.reset();
            } else if (words[0] == "undone") {
                m_pending.reset();
            } else if (words[0] == "unsettled") {
                ++m_unsettled;
                m_pending.reset();
            } else if (words[0] == "press") {
                ++m_presses;
            }
        }
        m_file.close();
    }
    // On a first start the read fails and the counts stay zero; Append then creates the file.
    m_file.open(QIODevice::Append);
}

void WaiterJournal::settle(const std::function<int(int)>& storedPortions) {
    if (!m_pending)
        return;
    const int now = storedPortions(m_pending->first);
    // With 3 portions before, 4 now means kept, 3 undone, and 5 or 2 neither.
    if (now == m_pending->second + 1) {
        recordOutcome(true);
    } else if (now == m_pending->second) {
        recordOutcome(false);
    } else {
        ++m_unsettled;
        m_pending.reset();
        append("unsettled");
    }
}

void WaiterJournal::recordOrder(int orderId) {
    m_orderId = orderId;
    append("order " + QByteArray::number(orderId));
}

void WaiterJournal::recordCollect(int dishId, int before) {
    m_pending = {dishId, before};
    append("collect " + QByteArray::number(dishId) + ' ' + QByteArray::number(before));
}

void WaiterJournal::recordOutcome(bool kept) {
    // Without an open collect, "kept" is written but not counted, as in replay.
    if (kept && m_pending)
        ++m_collected[m_pending->first];
    m_pending.reset();
    append(kept ? "kept" : "undone");
}

void WaiterJournal::recordPress() {
    ++m_presses;
    append("press");
}

// One write per line: a process killed at any instant leaves whole lines (the page cache
// outlives the process, so no sync is needed).
void WaiterJournal::append(const QByteArray& line) {
    m_file.write(line + '\n');
    m_file.flush();
}
