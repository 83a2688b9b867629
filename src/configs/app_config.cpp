/*
 * Supplies the build-dependent setup code and the one money format.
 */
#include "app_config.h"

#include <QLocale>

#ifndef ZADIRAV_CONFIG_CODE
#error "ZADIRAV_CONFIG_CODE comes from the build settings"
#endif

// Defined here so that only this file needs the build setting.
const QString AppConfig::configCode = QStringLiteral(ZADIRAV_CONFIG_CODE);

QString AppConfig::currencyFormat(double amount) {
    // Built once, on the first call, then reused.
    static const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
    return vietnamese.toCurrencyString(amount, {}, 0);
}
