/*
 * Answers a screen reader's questions about a text field by reading the live item on each call, so
 * no copy of its state can go stale. The name comes from the attached FieldName, while the value,
 * the text ranges and the character count are all built on spokenText(), which puts a mask in
 * place of the typed text when the echo mode hides it. Rectangles go through onScreen(), which
 * turns field coordinates into global ones.
 */
#include "named_field_interface.h"

#include "field_name.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The values of TextInput.echoMode.
enum EchoMode { Normal, NoEcho, Password, PasswordEchoOnEdit };

// An item without an echoMode property gives an invalid QVariant, which converts to 0 and so reads
// as Normal.
EchoMode echoMode(const QQuickItem* field) {
    return static_cast<EchoMode>(field->property("echoMode").toInt());
}

// The field's Accessible attached object, which Qt Quick parents to the field.
const QObject* accessibleAttached(const QQuickItem* field) {
    // inherits() matches the class by its name, so the private Qt Quick header that declares it is
    // not needed. If nothing matches, the caller gets null and reports an empty description.
    const auto children = field->children();
    for (const QObject* child : children)
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

} // namespace

NamedFieldInterface::NamedFieldInterface(QQuickItem* field)
    : QAccessibleObject(field) {}

// The constructor accepts a QQuickItem only, which is what makes the static cast valid. The other
// methods use the result without a null check, so they may run only while the field exists.
QQuickItem* NamedFieldInterface::field() const {
    return static_cast<QQuickItem*>(object());
}

// Every mode but Normal counts as hiding, PasswordEchoOnEdit included; state() reports this as
// passwordEdit.
bool NamedFieldInterface::hidesText() const {
    return echoMode(field()) != Normal;
}

QString NamedFieldInterface::spokenText() const {
    const QString text = field()->property("text").toString();
    // NoEcho yields an empty string, so that not even the length is told; the two password modes
    // go on to the mask below.
    switch (echoMode(field())) {
    case Normal:
        return text;
    case NoEcho:
        return {};
    case Password:
    case PasswordEchoOnEdit:
        break;
    }
    // Built from the length alone: the field's own display text may show the last typed
    // character for a moment.
    const QString mask = field()->property("passwordCharacter").toString();
    // One mask character stands for each QChar of the text, so offsets into the mask match offsets
    // into the typed text: "abcd" with no passwordCharacter set becomes four bullets. Of a longer
    // passwordCharacter only the first character is used, which keeps that match.
    return QString(text.size(), mask.isEmpty() ? QChar(u'•') : mask.front());
}

QWindow* NamedFieldInterface::window() const {
    return field()->window();
}

// The nearest enclosing item that has an interface of its own, as Qt Quick's tree has it; the
// window's content item stands for the window.
QAccessibleInterface* NamedFieldInterface::parent() const {
    QQuickWindow* window = field()->window();
    for (QQuickItem* above = field()->parentItem(); above; above = above->parentItem()) {
        // Tested before the item's own interface is asked for, so the walk ends at the window and
        // not at its content item. A field outside a window skips this test and may reach the top
        // with no parent found.
        if (window && above == window->contentItem())
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(above))
            return face;
    }
    return nullptr;
}

QString NamedFieldInterface::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        if (const FieldName* name = FieldName::of(field()))
            return name->text();
        return {};
    case QAccessible::Description:
        if (const QObject* attached = accessibleAttached(field()))
            return attached->property("description").toString();
        return {};
    case QAccessible::Value:
        return spokenText();
    default:
        return {};
    }
}

// Maps in two steps, field to scene and scene to global, and the second needs a window; without
// one the rect is null. Position and size are rounded separately: a field at scene (10.4, 20.6) in
// a window whose origin is at global (200, 100) lands at (210, 121).
QRect NamedFieldInterface::onScreen(const QRectF& inField) const {
    const QQuickWindow* window = field()->window();
    if (!window)
        return {};
    const QRectF inScene = field()->mapRectToScene(inField);
    return QRect(window->mapToGlobal(inScene.topLeft().toPoint()), inScene.size().toSize());
}

QRect NamedFieldInterface::rect() const {
    if (!field()->isVisible())
        return {};
    // The whole field; its bounding rect is the text's only.
    return onScreen(QRectF(0, 0, field()->width(), field()->height()));
}

QAccessible::State NamedFieldInterface::state() const {
    QAccessible::State state;
    const bool readOnly = field()->property("readOnly").toBool();
    state.readOnly = readOnly;
    state.editable = !readOnly;
    state.focusable = true;
    state.focused = field()->hasActiveFocus();
    state.passwordEdit = hidesText();
    state.disabled = !field()->isEnabled();
    const QQuickWindow* window = field()->window();
    // isVisible() already takes hidden ancestors into account, whereas opacity() is the field's
    // own value only.
    state.invisible = !window || !window->isVisible() || !field()->isVisible() ||
                      qFuzzyIsNull(field()->opacity());
    return state;
}

void* NamedFieldInterface::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: the text interface is the second base class, so its address differs from
    // that of the whole object, and a plain this turned into void* would be read as the wrong
    // type.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

void NamedFieldInterface::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both offsets are zeroed first, so an index other than 0, or a field without a selection,
    // still gives the caller defined values.
    if (selectionIndex == 0 && selectionCount() == 1) {
        *startOffset = field()->property("selectionStart").toInt();
        *endOffset = field()->property("selectionEnd").toInt();
    }
}

int NamedFieldInterface::selectionCount() const {
    // Equal ends mean that nothing is selected, so the count is never above one.
    return field()->property("selectionStart") != field()->property("selectionEnd") ? 1 : 0;
}

// The field holds a single selection, so adding one replaces whatever was selected before.
void NamedFieldInterface::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void NamedFieldInterface::removeSelection(int) {
    QMetaObject::invokeMethod(field(), "deselect");
}

void NamedFieldInterface::setSelection(int, int startOffset, int endOffset) {
    // Called by name, since the field is known here only as a QQuickItem, which has no select() of
    // its own.
    QMetaObject::invokeMethod(field(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
}

int NamedFieldInterface::cursorPosition() const {
    return field()->property("cursorPosition").toInt();
}

void NamedFieldInterface::setCursorPosition(int position) {
    field()->setProperty("cursorPosition", position);
}

QString NamedFieldInterface::text(int startOffset, int endOffset) const {
    // The offsets count in the spoken text, with the end exclusive: 1 to 3 of a masked "abcd"
    // gives two mask characters.
    return spokenText().mid(startOffset, endOffset - startOffset);
}

int NamedFieldInterface::characterCount() const {
    return int(spokenText().size());
}

QRect NamedFieldInterface::characterRect(int offset) const {
    QRectF inField;
    // The rectangle comes back in field coordinates; if the call fails, inField keeps its zero
    // size.
    QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, inField),
                              Q_ARG(int, offset));
    return onScreen(inField);
}

// The field's own lookup of a position is reachable from QML only.
int NamedFieldInterface::offsetAtPoint(const QPoint&) const {
    return -1;
}

QString NamedFieldInterface::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    // Reports one run from 0 to the end without attributes, whatever offset was asked for.
    return {};
}
