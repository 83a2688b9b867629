/*
 * Scans back from the end: "ab cd" gives "cd", "ab " nothing.
 */
#include "telex_qml.h"

QString TelexQml::lastWord(const QString& text) const {
    qsizetype start = text.size();
    while (start > 0 && text[start - 1].isLetter())
        --start;
    return text.mid(start);
}
