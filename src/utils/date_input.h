#pragma once

// Typing a birthday as dd/MM/yyyy: the check of the typed text and the input mask.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Nothing when the text is a day of the calendar as day/month/year, otherwise the message.
std::optional<QString> checkInputDate(const QString& text);

// A text that passes checkInputDate as the server writes dates ("yyyy-MM-dd").
QString serverDateFromInput(const QString& text);

// Applied on every edit of a date field, given the text before and after the edit.
// QML: on textEdited, call format(previous, text, cursorPosition) and apply the result.
class DateText2Formatter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Edit {
        QString text;
        int cursor;
        bool operator==(const Edit&) const = default;
    };

    using QObject::QObject;

    static Edit formatEdit(const QString& oldText, const QString& newText, int cursor);

    // Returns {text, cursor}.
    Q_INVOKABLE static QVariantMap format(const QString& oldText, const QString& newText,
                                          int cursor);
    // The message of checkInputDate, or "" when the date is valid.
    Q_INVOKABLE static QString check(const QString& text);
};
