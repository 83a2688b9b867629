#pragma once

// A tap that lands neither on the keyboard nor on a text field hides the keyboard, as on a
// phone. Placed inside the keyboard panel; it watches every press of the panel's window
// before the screen gets it, and never takes one.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class KeyboardDismiss : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KeyboardDismiss(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressedAt(QPointF scenePosition);

    QPointer<QQuickWindow> m_window;
};
