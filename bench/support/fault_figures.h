#pragma once

// What the fault benchmarks count: dishes lost or doubled between the waiter's collecting and
// the demo server's database, and kitchen (or bar) tickets printed twice for one sending or
// never printed, from the printer simulators' ticket files.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// Portions per dish id.
using DishCounts = std::map<int, int>;

struct ServerOrder {
    QString code;
    int timesOrder = 0; // the number of its last sending
    DishCounts quantities;
};

// The order as the server's database file holds it; the server must have stopped.
ServerOrder readServerOrder(const QString& databaseFile, int orderId);

struct Ticket {
    bool sending = false; // else a cancellation
    QString code;
    QString timesOrder; // empty when the print request named no sending number
    QString printerType;
    QString note;
    QString reason;
};

// Every ticket a printer simulator filed.
std::vector<Ticket> readTickets(const QString& file);

struct FaultFigures {
    int collected = 0;
    int cancelled = 0;
    int onServer = 0;
    int stillCollected = 0;
    int lost = 0;
    int doubled = 0;
    int sendings = 0;
    int sendingsPrintedTwice = 0; // tickets beyond the first for one sending on one printer
    int sendingsNeverPrinted = 0;
    int ticketsWithoutNumber = 0;
    int cancellations = 0;
    int cancellationsPrintedTwice = 0;
    int cancellationsNeverPrinted = 0;
};

// Per dish, what was collected must be on the server, cancelled or still collected; a shortfall
// is lost, a surplus doubled.
void countDishes(FaultFigures& figures, const DishCounts& collected, const DishCounts& cancelled,
                 const DishCounts& onServer, const DishCounts& stillCollected);
// Tickets of the order: one per sending (1..timesOrder) and printer, one per applied
// cancellation (named by its reason) and printer.
void countTickets(FaultFigures& figures, const std::vector<Ticket>& tickets,
                  const ServerOrder& order, const QStringList& appliedCancellations);
void printFigures(const FaultFigures& figures);
