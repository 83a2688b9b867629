/*
 * Hides the keyboard when a press lands outside both the keyboard panel and the text fields, and
 * takes the focus from the field being typed in. itemChange() keeps the event filter on the window
 * the item is in, eventFilter() reads the scene position of mouse and touch presses, and
 * pressedAt() decides. Presses are only watched and go on to the screen.
 */
#include "keyboard_dismiss.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace {

bool takesText(const QQuickItem* item) {
    return item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
}

// Whether a text field that can be seen is under the point.
bool fieldAt(QQuickItem* item, QPointF scenePosition) {
    // Ends the search for the whole subtree, so a field on a hidden, disabled or fully transparent
    // page does not count.
    if (!item->isVisible() || !item->isEnabled() || qFuzzyIsNull(item->opacity()))
        return false;
    if (takesText(item) && item->contains(item->mapFromScene(scenePosition)))
        return true;
    // Children are searched even when the point is outside this item, since an item may draw its
    // children beyond its own bounds.
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return fieldAt(child, scenePosition); });
}

} // namespace

KeyboardDismiss::KeyboardDismiss(QQuickItem* parent)
    : QQuickItem(parent) {}

void KeyboardDismiss::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) {
        // The filter leaves the old window before it joins the new one; otherwise presses there
        // would still be acted on.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = value.window;
        if (m_window)
            m_window->installEventFilter(this);
    }
    QQuickItem::itemChange(change, value);
}

bool KeyboardDismiss::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        pressedAt(static_cast<QMouseEvent*>(event)->scenePosition());
    else if (event->type() == QEvent::TouchBegin)
        pressedAt(static_cast<QTouchEvent*>(event)->points().constFirst().scenePosition());
    return QQuickItem::eventFilter(watched, event);
}

void KeyboardDismiss::pressedAt(QPointF scenePosition) {
    QQuickItem* panel = parentItem();
    QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    const bool typing =
        QGuiApplication::inputMethod()->isVisible() || (focused && takesText(focused));
    if (!typing || !panel || !m_window)
        return;
    // The keyboard's band across the window, its keys and the space beside them.
    const qreal y = panel->mapFromScene(scenePosition).y();
    // Only the height is compared: with a panel 300 high, a y from 0 to just under 300 counts as
    // the keyboard, whatever the x.
    if (panel->isVisible() && y >= 0 && y < panel->height())
        return;
    if (fieldAt(m_window->contentItem(), scenePosition))
        return;
    QGuiApplication::inputMethod()->hide();
    if (focused && takesText(focused))
        focused->setFocus(false); // nothing typed goes on in the background
}
