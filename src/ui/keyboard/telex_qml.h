#pragma once

// Telex for the keyboard's input method (TelexInputMethod.qml).

#include "telex.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TelexQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Telex)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString compose(const QString& keys) const { return telex::compose(keys); }
    Q_INVOKABLE bool composes(int inputMethodHints) const {
        return telex::composes(inputMethodHints);
    }
    // The letters that end text: the word being typed before the cursor.
    Q_INVOKABLE QString lastWord(const QString& text) const;
    Q_INVOKABLE bool isLetter(const QString& text) const {
        return text.size() == 1 && text.front().isLetter();
    }
};
