#include "discount_policy.h"

#include "configs/app_config.h"

QString DiscountPolicy::leftText() const {
    return name.value_or(QStringLiteral("Tổng bill"));
}

QString DiscountPolicy::rightText() const {
    if (type == percentage)
        return QStringLiteral("-%1%").arg(amount);
    return QLatin1Char('-') + AppConfig::currencyFormat(amount);
}
