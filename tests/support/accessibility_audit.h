#pragma once

// What a screen reader finds on a screen: every control a waiter can use must carry a name
// made of words, not a glyph ("✕", "🗑"), read as the platform bridge reads it (the
// interface's name, else the name of what labels it).
//
//   QStringList faults = unnamedControls(page); // "Button '✕' at 1230,12", ...
//
// Accessibility is switched on first, as a screen reader starting while the screen is shown
// does: every live control then takes its role and name.

#include <QStringList>

class QObject;
class QQuickItem;

// What a screen reader says an item is: its name, else that of what labels it.
QString spokenName(QQuickItem* item);

// The visible, enabled controls, text inputs and tap areas under screen (an item, or a popup's
// whole frame) without a readable name. A screen where accessibility stays off, or without a
// single control, is a fault too: the audit would have seen nothing.
QStringList unnamedControls(QObject* screen);
