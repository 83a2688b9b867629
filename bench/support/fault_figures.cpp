/*
 * Turns what a benchmark run leaves behind into counts of lost, doubled and repeated work. The
 * order is read from an SQLite file and the tickets from a text file, and neither reader reports
 * an error: what can't be read comes back empty. The two counting functions then fill one shared
 * FaultFigures, each writing its own fields, so they can run in either order, but both must run
 * before the figures are printed. Ticket counting needs the order's code and sending number, so
 * the order must be read first.
 */
#include "fault_figures.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <set>

// If the file can't be opened or the id has no row, the order keeps its defaults: empty code,
// timesOrder 0 and, without an open file, no quantities.
ServerOrder readServerOrder(const QString& databaseFile, int orderId) {
    ServerOrder order;
    // A fresh connection name keeps this read apart from the default connection and from earlier
    // calls. The inner block ends before removeDatabase because Qt wants no QSqlDatabase or
    // QSqlQuery still using a connection when it is removed.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        // Read-only also means that a wrong path fails to open; SQLite would otherwise create an
        // empty database there.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT code, times_order FROM orders WHERE id = ?"));
            query.addBindValue(orderId);
            if (query.exec() && query.next()) {
                order.code = query.value(0).toString();
                order.timesOrder = query.value(1).toInt();
            }
            query.prepare(
                QStringLiteral("SELECT dish_id, quantity FROM order_lines WHERE order_id = ?"));
            query.addBindValue(orderId);
            query.exec();
            while (query.next())
                order.quantities[query.value(0).toInt()] = query.value(1).toInt();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return order;
}

// A BEGIN line starts a new ticket and later lines fill the last one. Lines before the first BEGIN
// and lines with no known label are skipped; a label repeated within one ticket keeps its last
// value.
std::vector<Ticket> readTickets(const QString& file) {
    std::vector<Ticket> tickets;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return tickets;
    // "Lần gọi: 2" with the label "Lần gọi:" gives "2"; a label with nothing after it gives an
    // empty string.
    const auto after = [](const QString& line, const QString& label) {
        return line.mid(label.size()).trimmed();
    };
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("===== BEGIN TICKET"))) {
            tickets.emplace_back();
            continue;
        }
        if (tickets.empty())
            continue;
        Ticket& t = tickets.back();
        static const QString code = QStringLiteral("Mã đơn:");
        static const QString times = QStringLiteral("Lần gọi:");
        static const QString type = QStringLiteral("Máy in loại:");
        static const QString note = QStringLiteral("Ghi chú:");
        static const QString reason = QStringLiteral("Lý do huỷ:");
        // The heading must be the whole line, while the labels below need only start it. A ticket
        // without this heading keeps sending false and is counted as a cancellation.
        if (line == QStringLiteral("PHIẾU GỌI MÓN"))
            t.sending = true;
        else if (line.startsWith(code))
            t.code = after(line, code);
        else if (line.startsWith(times))
            t.timesOrder = after(line, times);
        else if (line.startsWith(type))
            t.printerType = after(line, type);
        else if (line.startsWith(note))
            t.note = after(line, note);
        else if (line.startsWith(reason))
            t.reason = after(line, reason);
    }
    return tickets;
}

// Works dish by dish, so a surplus of one dish can't hide a shortfall of another. With 5
// collected, 3 on the server, 1 cancelled and 0 still collected, 4 are accounted for and 1 is
// lost; with 2 collected and 4 on the server, 2 are doubled.
void countDishes(FaultFigures& figures, const DishCounts& collected, const DishCounts& cancelled,
                 const DishCounts& onServer, const DishCounts& stillCollected) {
    // The union of all four maps: a dish found on the server but never collected must still be
    // visited to count as doubled.
    std::set<int> dishes;
    for (const DishCounts* counts : {&collected, &cancelled, &onServer, &stillCollected})
        for (const auto& [dish, count] : *counts)
            dishes.insert(dish);
    const auto of = [](const DishCounts& counts, int dish) {
        const auto it = counts.find(dish);
        return it == counts.end() ? 0 : it->second;
    };
    for (const int dish : dishes) {
        figures.collected += of(collected, dish);
        figures.cancelled += of(cancelled, dish);
        figures.onServer += of(onServer, dish);
        figures.stillCollected += of(stillCollected, dish);
        const int accounted = of(onServer, dish) + of(cancelled, dish) + of(stillCollected, dish);
        figures.lost += std::max(0, of(collected, dish) - accounted);
        figures.doubled += std::max(0, accounted - of(collected, dish));
    }
}

void countTickets(FaultFigures& figures, const std::vector<Ticket>& tickets,
                  const ServerOrder& order, const QStringList& appliedCancellations) {
    // The printer is part of the key because one sending may rightly print on two printers; only a
    // second ticket on the same printer is a repeat.
    std::map<std::pair<QString, QString>, int> perSending; // (printer, number) -> tickets
    std::set<QString> printedSendings;
    std::map<std::pair<QString, QString>, int> perCancellation; // (printer, reason) -> tickets
    for (const Ticket& t : tickets) {
        if (t.code != order.code)
            continue;
        if (!t.sending) {
            ++perCancellation[{t.printerType, t.reason}];
        } else if (t.timesOrder.isEmpty()) {
            ++figures.ticketsWithoutNumber;
        } else {
            ++perSending[{t.printerType, t.timesOrder}];
            printedSendings.insert(t.timesOrder);
        }
    }
    figures.sendings = order.timesOrder;
    for (const auto& [key, count] : perSending)
        figures.sendingsPrintedTwice += count - 1;
    // A ticket on any one printer is enough for a sending to count as printed. With timesOrder 3
    // and tickets numbered "1" and "3", one sending was never printed.
    for (int sending = 1; sending <= order.timesOrder; ++sending)
        figures.sendingsNeverPrinted += printedSendings.count(QString::number(sending)) ? 0 : 1;
    figures.cancellations = int(appliedCancellations.size());
    std::set<QString> printedCancellations;
    // Each key holds at least one ticket, so count - 1 is the number of extras: three alike add 2.
    for (const auto& [key, count] : perCancellation) {
        figures.cancellationsPrintedTwice += count - 1;
        printedCancellations.insert(key.second);
    }
    for (const QString& reason : appliedCancellations)
        figures.cancellationsNeverPrinted += printedCancellations.count(reason) ? 0 : 1;
}

// The first line balances because, for each dish, collected minus accounted equals lost minus
// doubled.
void printFigures(const FaultFigures& f) {
    std::printf("dishes collected: %d = on the server %d + cancelled %d + still collected %d"
                " - doubled + lost\n",
                f.collected, f.onServer, f.cancelled, f.stillCollected);
    std::printf("LOST: %d   DOUBLED: %d   SENDINGS PRINTED TWICE: %d\n", f.lost, f.doubled,
                f.sendingsPrintedTwice);
    std::printf("sendings on the server: %d, never printed: %d; tickets without a sending "
                "number: %d\n",
                f.sendings, f.sendingsNeverPrinted, f.ticketsWithoutNumber);
    if (f.cancellations > 0 || f.cancellationsPrintedTwice > 0)
        std::printf("cancellations applied: %d, printed twice: %d, never printed: %d\n",
                    f.cancellations, f.cancellationsPrintedTwice, f.cancellationsNeverPrinted);
}
