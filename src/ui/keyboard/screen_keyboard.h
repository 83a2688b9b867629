#pragma once

// The app's own keyboard, as the screens see it: how much of the window's bottom it takes
// while shown, and the one switch that makes the app bring it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ScreenKeyboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // 0 while the keyboard is hidden. Changes only while no finger is on the screen: a tap
    // on a button that puts the keyboard away lands before the screen moves under it.
    Q_PROPERTY(qreal height READ height NOTIFY heightChanged FINAL)

public:
    explicit ScreenKeyboard(QObject* parent = nullptr);

    qreal height() const;

    // Before the application is created: text fields bring the app's keyboard (Qt Virtual
    // Keyboard, with the layouts of ScreenKeyboardPanel), whatever the session's input
    // method is. A terminal has no other way to type.
    static void use();

signals:
    void heightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    qreal m_height = 0;
    bool m_pressed = false;
};
