#pragma once

// Dish search as waiters type on a touch keyboard, mostly without accents: a bare letter finds
// every accented form of it ("ca phe" finds "Cà phê", "d" finds "đ"), a typed accented letter
// finds only itself. A name is prepared once per menu, so a keystroke only compares.

#include <QString>

struct SearchText {
    QString lower;  // lower case, composed (NFC)
    QString folded; // the same letters without diacritics, position by position

    bool operator==(const SearchText&) const = default;
};

SearchText searchText(const QString& text);

// Whether `text` contains `keyword` (both prepared by searchText).
bool searchMatches(const SearchText& text, const SearchText& keyword);
