#include "accessibility_audit.h"

#include <QAccessible>
#include <QQuickItem>
#include <algorithm>

namespace {

bool interactive(QAccessible::Role role) {
    static const QAccessible::Role roles[] = {
        QAccessible::Button,        QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,      QAccessible::EditableText, QAccessible::Link,
        QAccessible::PageTab,       QAccessible::Slider,       QAccessible::SpinBox,
        QAccessible::ListItem,      QAccessible::MenuItem,     QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown};
    return std::find(std::begin(roles), std::end(roles), role) != std::end(roles);
}

// A name a screen reader can say: at least one letter or digit.
bool readable(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString describe(QAccessibleInterface* control) {
    const QRect rect = control->rect();
    return QStringLiteral("%1 '%2' at %3,%4")
        .arg(QString::fromLatin1(
                 QAccessible::staticMetaObject
                     .enumerator(QAccessible::staticMetaObject.indexOfEnumerator("Role"))
                     .valueToKey(control->role())),
             control->text(QAccessible::Name))
        .arg(rect.x())
        .arg(rect.y());
}

void walk(QAccessibleInterface* node, QStringList& faults) {
    if (!node || node->state().invisible)
        return;
    // A page says PageTab too, but it is the screen, not a tab to press.
    const bool page = node->object() && node->object()->inherits("QQuickPage");
    if (interactive(node->role()) && !page && !node->state().disabled &&
        !readable(node->text(QAccessible::Name)))
        faults << describe(node);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), faults);
}

// A MouseArea makes its parent tappable; the parent then has to be a named control itself.
void walkTapAreas(QQuickItem* item, QStringList& faults) {
    if (!item->isVisible())
        return;
    if (qstrcmp(item->metaObject()->className(), "QQuickMouseArea") == 0 && item->isEnabled()) {
        QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(item->parentItem());
        if (!owner || !interactive(owner->role()))
            faults << QStringLiteral("tap area in %1 '%2' is no control")
                          .arg(QString::fromLatin1(item->parentItem()->metaObject()->className()),
                               item->parentItem()->objectName());
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        walkTapAreas(child, faults);
}

QQuickItem* frameOf(QObject* screen) {
    if (auto* item = qobject_cast<QQuickItem*>(screen))
        return item;
    // A popup: its content sits in the popup's own item, with the header and footer.
    auto* content = screen ? screen->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

} // namespace

QStringList unnamedControls(QObject* screen) {
    QStringList faults;
    QQuickItem* root = frameOf(screen);
    if (!root)
        return {QStringLiteral("nothing to look at")};
    walk(QAccessible::queryAccessibleInterface(root), faults);
    walkTapAreas(root, faults);
    return faults;
}
