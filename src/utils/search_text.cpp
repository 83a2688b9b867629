#include "search_text.h"

#include <array>

namespace {

constexpr char16_t tableFirst = 0x00C0;
constexpr char16_t tableLast = 0x1EFF; // Latin Extended Additional holds the Vietnamese letters

// Each letter of the Latin blocks to its base letter when it is an ASCII letter with marks.
const std::array<char16_t, tableLast - tableFirst + 1>& foldTable() {
    static const auto table = [] {
        std::array<char16_t, tableLast - tableFirst + 1> t{};
        for (char16_t c = tableFirst; c <= tableLast; ++c) {
            const QString parts = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            bool marksOnly = parts.size() > 1 && parts.at(0).unicode() < 0x80;
            for (qsizetype i = 1; marksOnly && i < parts.size(); ++i)
                marksOnly = parts.at(i).isMark();
            t[c - tableFirst] = marksOnly ? parts.at(0).unicode() : c;
        }
        // đ is a letter of its own to Unicode, but waiters type it as d.
        t[u'đ' - tableFirst] = u'd';
        t[u'Đ' - tableFirst] = u'D';
        return t;
    }();
    return table;
}

bool hasCombiningMark(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0300 && c.unicode() <= 0x036F)
            return true;
    }
    return false;
}

constexpr char16_t byQt = 0xFFFF; // a letter the table does not lower alone

// Each letter up to the Vietnamese ones to its lower case as QString::toLower gives it; byQt
// where that is not one unit (İ) or where the text needs composing first (a combining mark).
const std::array<char16_t, tableLast + 1>& lowerTable() {
    static const auto table = [] {
        std::array<char16_t, tableLast + 1> t{};
        for (char16_t c = 0; c <= tableLast; ++c) {
            const QString lower = QString(QChar(c)).toLower();
            t[c] = lower.size() == 1 ? lower.at(0).unicode() : byQt;
        }
        for (char16_t c = 0x0300; c <= 0x036F; ++c)
            t[c] = byQt;
        return t;
    }();
    return table;
}

char16_t fold(char16_t c) {
    return c >= tableFirst && c <= tableLast ? foldTable()[c - tableFirst] : c;
}

} // namespace

SearchText searchText(const QString& text) {
    // A menu prepares every name on each load: letters the table knows are lowered and folded
    // in one pass; any other text the way Qt lowers a whole text.
    SearchText out;
    out.lower = QString(text.size(), Qt::Uninitialized);
    out.folded = QString(text.size(), Qt::Uninitialized);
    const auto& lower = lowerTable();
    QChar* lowerAt = out.lower.data();
    QChar* foldedAt = out.folded.data();
    for (const QChar c : text) {
        const char16_t l = c.unicode() <= tableLast ? lower[c.unicode()] : byQt;
        if (l == byQt) {
            // Some keyboards send a letter and its marks apart; only such text needs composing.
            out.lower =
                (hasCombiningMark(text) ? text.normalized(QString::NormalizationForm_C) : text)
                    .toLower();
            out.folded = out.lower;
            for (QChar& f : out.folded)
                f = QChar(fold(f.unicode()));
            return out;
        }
        *lowerAt++ = QChar(l);
        *foldedAt++ = QChar(fold(l));
    }
    return out;
}

bool searchMatches(const SearchText& text, const SearchText& keyword) {
    if (keyword.folded.isEmpty())
        return true;
    if (keyword.lower == keyword.folded)
        return text.folded.contains(keyword.folded);
    const qsizetype length = keyword.lower.size();
    for (qsizetype at = text.folded.indexOf(keyword.folded); at >= 0;
         at = text.folded.indexOf(keyword.folded, at + 1)) {
        bool same = true;
        for (qsizetype i = 0; same && i < length; ++i) {
            const QChar typed = keyword.lower.at(i);
            same = typed == keyword.folded.at(i) || text.lower.at(at + i) == typed;
        }
        if (same)
            return true;
    }
    return false;
}
