#pragma once

// Vietnamese Telex, as phone keyboards type it: letters and the keys that change them
// (aa â, aw ă, ee ê, oo ô, ow ơ, uw ư, uow ươ, w ư, dd đ; tones s f r x j, z removes the
// tone), the tone placed on the vowel that carries it in the modern style (hoà, khoẻ, thuý),
// and a doubled key undoing what it did (aaa aa, ass as). Pure text, no keyboard.

#include <QString>

namespace telex {

// The word after key is typed at its end. keysBefore: the keys that typed word, which tell a
// ư typed by w alone (ww gives w) from one typed as uw.
QString type(const QString& word, QChar key, const QString& keysBefore = {});

// A word typed key by key, from nothing.
QString compose(const QString& keys);

// Whether a field with these input method hints is typed in Telex: not codes, addresses,
// e-mails or passwords, where every key is the letter it shows.
bool composes(int inputMethodHints);

} // namespace telex
