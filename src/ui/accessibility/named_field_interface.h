#pragma once

// What a screen reader finds in a one-line text field that carries a FieldName: that name,
// always, and the field's text only while it is shown. While the field hides its text, the
// value and every text offset read as the mask (or nothing, for a field that echoes nothing),
// so no typed character leaves through accessibility.

#include <QAccessibleObject>

class QQuickItem;

class NamedFieldInterface : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit NamedFieldInterface(QQuickItem* field);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QQuickItem* field() const;
    bool hidesText() const;
    // The text as drawn for a sighted waiter: the typed text, or the mask in its place.
    QString spokenText() const;
    QRect onScreen(const QRectF& inField) const;
};
