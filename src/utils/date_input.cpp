#include "date_input.h"

#include "configs/app_config.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace {
constexpr int maxLength = 10; // dd/MM/yyyy
}

std::optional<QString> checkInputDate(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('/'));
    if (pieces.size() < 3)
        return QStringLiteral("Chưa đúng định dạng");
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = pieces[i].toInt(&ok);
        if (!ok)
            return QStringLiteral("Chưa đúng định dạng");
    }
    const auto [day, month, year] = numbers;
    // A day of the calendar only: 00/00/2001 or 31/02/2000 would be stored as another date.
    if (year < 1912 || year > 2200 || !QDate(year, month, day).isValid())
        return QStringLiteral("Ngày không hợp lệ");
    return std::nullopt;
}

QString serverDateFromInput(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('/'));
    return QDate(pieces.value(2).toInt(), pieces.value(1).toInt(), pieces.value(0).toInt())
        .toString(AppConfig::dateFormatServer);
}

DateText2Formatter::Edit DateText2Formatter::formatEdit(const QString& oldText,
                                                        const QString& newText, int cursor) {
    if (newText.isEmpty() || newText.size() <= oldText.size())
        return {newText, cursor};
    if (newText.size() > maxLength) {
        const int typed = int(newText.size() - oldText.size());
        return {oldText, int(std::clamp<qsizetype>(cursor - typed, 0, oldText.size()))};
    }
    if (newText.size() == 2)
        return {newText + QLatin1Char('/'), 3};
    if (newText.size() == 5)
        return {newText + QLatin1Char('/'), 6};
    return {newText, cursor};
}

QVariantMap DateText2Formatter::format(const QString& oldText, const QString& newText, int cursor) {
    const Edit edit = formatEdit(oldText, newText, cursor);
    return {{QStringLiteral("text"), edit.text}, {QStringLiteral("cursor"), edit.cursor}};
}

QString DateText2Formatter::check(const QString& text) {
    return checkInputDate(text).value_or(QString());
}
