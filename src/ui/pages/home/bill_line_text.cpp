#include "bill_line_text.h"

#include "configs/app_config.h"

#include <cstdlib>

QString BillLineText::unitPriceText(const QString& unitPrice) {
    bool ok = false;
    const double value = unitPrice.trimmed().toDouble(&ok);
    return AppConfig::currencyFormat(ok ? value : 0.0);
}

QString BillLineText::quantityText(int quantity) {
    return QStringLiteral("SL: ") + QString::number(quantity);
}

QString BillLineText::cancelText(int quantityCancel) {
    return QStringLiteral("Huỷ: ") + QString::number(quantityCancel);
}

bool BillLineText::canCancelMore(int quantity, int quantityCancel) {
    return std::abs(quantityCancel) < quantity;
}

QString BillLineText::historyTitle(int numberOfProduct) {
    if (numberOfProduct >= 1)
        return QStringLiteral("Gọi thêm ") + QString::number(numberOfProduct);
    return QStringLiteral("Yêu cầu huỷ ") + QString::number(std::abs(numberOfProduct));
}

QString BillLineText::historyTime(const LocalDateTime& time) {
    return time.dateTime.toString(QStringLiteral("HH:mm:ss | dd-MM-yyyy"));
}
