#pragma once

// What a screen reader finds on a screen: every control a waiter can use must carry a name
// made of words, not a glyph ("✕", "🗑"). Needs accessibility switched on before the screen
// is created (QAccessible::setActive(true)), as a screen reader does.
//
//   QStringList faults = unnamedControls(page); // "Button '✕' at 1230,12", ...

#include <QStringList>

class QObject;

// The visible interactive controls under screen (an item, or a popup's whole frame) without
// a readable name, and the tappable areas that are no control at all.
QStringList unnamedControls(QObject* screen);
