/*
 * Judges a lost answer by totals per dish rather than by bill lines. The bills and the sending are
 * reduced to portions per dish id, then verdictOf compares each dish's difference with the
 * expected change, positive for a sending and negative for a cancellation. billComparison lays out
 * the same totals as text for a person to judge.
 */
#include "bill_verdict.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

namespace {

// The portions per dish on a bill: a dish may stand on several lines.
QMap<int, int> portionsOnBill(const std::vector<ProductCheckoutModel>& lines) {
    QMap<int, int> counts;
    for (const ProductCheckoutModel& line : lines)
        counts[line.id] += line.quantity;
    return counts;
}

// The portions per dish of a sending, in the order the dishes were sent.
QList<std::pair<int, int>> portionsSent(const std::vector<ProductModel>& portions) {
    // A list searched by id, since a QMap would sort the dishes by id and lose the order they were
    // sent in.
    QList<std::pair<int, int>> sent;
    for (const ProductModel& product : portions) {
        auto found = std::find_if(sent.begin(), sent.end(), [&product](const auto& dish) {
            return dish.first == product.id;
        });
        if (found == sent.end())
            sent.append({product.id, product.numberSelecting});
        else
            found->second += product.numberSelecting;
    }
    return sent;
}

// Every dish changed by exactly its change, or none changed at all; anything else is unclear.
BillVerdict verdictOf(const QMap<int, int>& was, const QMap<int, int>& is,
                      const QList<std::pair<int, int>>& changes) {
    bool allTaken = true;
    bool noneTaken = true;
    for (const auto& [id, change] : changes) {
        // value() gives 0 for a dish missing from a bill. With 2 before and 4 now, a change of 2
        // counts as taken; with 5 now the difference is 3, neither 2 nor 0, so the verdict is
        // unclear.
        const int changed = is.value(id) - was.value(id);
        allTaken = allTaken && changed == change;
        noneTaken = noneTaken && changed == 0;
    }
    // Both flags stay true when there are no changes or each is 0; such a comparison proves
    // nothing, so the verdict is unclear.
    if (allTaken && !noneTaken)
        return BillVerdict::onTheBill;
    return noneTaken && !allTaken ? BillVerdict::notOnTheBill : BillVerdict::unclear;
}

} // namespace

BillVerdict sendingOnTheBill(const std::optional<std::vector<ProductCheckoutModel>>& before,
                             const std::optional<std::vector<ProductCheckoutModel>>& now,
                             const std::vector<ProductModel>& portions) {
    if (!before || !now)
        return BillVerdict::unclear;
    return verdictOf(portionsOnBill(*before), portionsOnBill(*now), portionsSent(portions));
}

BillVerdict cancellationOnTheBill(const std::vector<ProductCheckoutModel>& cancelled,
                                  const std::optional<std::vector<ProductCheckoutModel>>& now) {
    if (!now)
        return BillVerdict::unclear;
    // Cancelled portions are negative, as the difference will be: a line of 3 with quantityCancel
    // -1 matches a bill now showing 2, since 2 - 3 = -1.
    QMap<int, int> cancelledPerDish;
    for (const ProductCheckoutModel& line : cancelled)
        cancelledPerDish[line.id] += line.quantityCancel;
    QList<std::pair<int, int>> changes;
    for (auto it = cancelledPerDish.cbegin(); it != cancelledPerDish.cend(); ++it)
        changes.append({it.key(), it.value()});
    return verdictOf(portionsOnBill(cancelled), portionsOnBill(*now), changes);
}

QString billComparison(const std::optional<std::vector<ProductCheckoutModel>>& before,
                       const std::optional<std::vector<ProductCheckoutModel>>& now,
                       const std::vector<ProductModel>& portions) {
    // A bill that was read but lacks the dish gives 0, distinct from the "?" of one not read.
    const auto count = [](const std::optional<std::vector<ProductCheckoutModel>>& bill, int id) {
        return bill ? QString::number(portionsOnBill(*bill).value(id)) : QStringLiteral("?");
    };
    QStringList lines;
    for (const auto& [id, sent] : portionsSent(portions)) {
        QString name;
        for (const ProductModel& product : portions)
            if (product.id == id && name.isEmpty())
                name = product.name.value_or(QString::number(id));
        lines << QStringLiteral("%1: gửi %2, hoá đơn trước khi gửi %3, nay %4")
                     .arg(name)
                     .arg(sent)
                     .arg(count(before, id), count(now, id));
    }
    return lines.join(QLatin1Char('\n'));
}
