// The figures of the kill benchmark (bench/kill_waiter.sh), once the waiter, the server and
// the printers have stopped: what the journal says was collected against the server's
// database, what is still collected on the device, and the printers' tickets.
//
// Usage: kill_check JOURNAL_FILE STORE_FILE SERVER_DB TICKETS_FILE...

#include "core/storages/local_storage.h"
#include "fault_figures.h"
#include "waiter.h"
#include "waiter_journal.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: kill_check JOURNAL STORE SERVER_DB TICKETS...\n");
        return 2;
    }
    const WaiterJournal journal(args[1]);
    if (!journal.orderId()) {
        std::fprintf(stderr, "the journal names no order\n");
        return 2;
    }
    LocalStorage::setDatabasePath(args[2]);
    const ServerOrder onServer = readServerOrder(args[3], *journal.orderId());
    std::vector<Ticket> tickets;
    for (qsizetype i = 4; i < args.size(); ++i)
        for (const Ticket& t : readTickets(args[i]))
            tickets.push_back(t);

    FaultFigures figures;
    countDishes(figures, journal.collected(), {}, onServer.quantities,
                collectedOn(*journal.orderId()));
    countTickets(figures, tickets, onServer, {});
    std::printf("waiter: %d presses of \"Gọi món\"", journal.presses());
    if (journal.unsettled() > 0)
        std::printf(", %d collects the device store could not settle", journal.unsettled());
    std::printf("\n");
    printFigures(figures);
    return figures.lost == 0 && figures.doubled == 0 && figures.sendingsPrintedTwice == 0 ? 0 : 2;
}
