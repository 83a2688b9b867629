#include "bill_verdict.h"

#include <QMap>
#include <algorithm>
#include <QStringList>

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
    QList<std::pair<int, int>> sent;
    for (const ProductModel& product : portions) {
        auto found = std::find_if(sent.begin(), sent.end(),
                                  [&product](const auto& dish) { return dish.first == product.id; });
        if (found == sent.end())
            sent.append({product.id, product.numberSelecting});
        else
            found->second += product.numberSelecting;
    }
    return sent;
}

} // namespace

BillVerdict sendingOnTheBill(const std::optional<std::vector<ProductCheckoutModel>>& before,
                             const std::optional<std::vector<ProductCheckoutModel>>& now,
                             const std::vector<ProductModel>& portions) {
    if (!before || !now)
        return BillVerdict::unclear;
    const QMap<int, int> was = portionsOnBill(*before);
    const QMap<int, int> is = portionsOnBill(*now);
    bool allTaken = true;
    bool noneTaken = true;
    for (const auto& [id, sent] : portionsSent(portions)) {
        const int grown = is.value(id) - was.value(id);
        allTaken = allTaken && grown == sent;
        noneTaken = noneTaken && grown == 0;
    }
    if (allTaken && !noneTaken)
        return BillVerdict::onTheBill;
    return noneTaken && !allTaken ? BillVerdict::notOnTheBill : BillVerdict::unclear;
}

QString billComparison(const std::optional<std::vector<ProductCheckoutModel>>& before,
                       const std::optional<std::vector<ProductCheckoutModel>>& now,
                       const std::vector<ProductModel>& portions) {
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
