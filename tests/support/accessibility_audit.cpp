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

// Items a finger acts on whatever role they announce: buttons (also tabs, delegates, check
// boxes), text inputs that take typing, and the other Quick controls that take input.
bool isControl(const QQuickItem* item) {
    if (item->inherits("QQuickPage"))
        return false; // the screen itself
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    static const char* const classes[] = {"QQuickAbstractButton", "QQuickComboBox",
                                          "QQuickSlider",         "QQuickSpinBox",
                                          "QQuickRangeSlider",    "QQuickDial"};
    return std::any_of(std::begin(classes), std::end(classes),
                       [item](const char* name) { return item->inherits(name); });
}

// A name a screen reader can say: at least one letter or digit.
bool readable(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The name a screen reader says: the interface's own, else that of an interface labelling it.
// Once a bridge is active a button without a name of its own is named by its text; offscreen
// Qt never sets that name (QAccessible::isActive() stays false), so it is read here.
QString spokenNameOf(QQuickItem* item, QAccessibleInterface* control) {
    QString own = control->text(QAccessible::Name);
    if (own.isEmpty() && item->inherits("QQuickAbstractButton"))
        own = item->property("text").toString();
    if (readable(own))
        return own;
    const auto labels = control->relations(QAccessible::Labelled);
    for (const auto& [label, relation] : labels)
        if (label && readable(label->text(QAccessible::Name)))
            return label->text(QAccessible::Name);
    return own;
}

QString roleName(QAccessible::Role role) {
    const QMetaEnum roles = QAccessible::staticMetaObject.enumerator(
        QAccessible::staticMetaObject.indexOfEnumerator("Role"));
    return QString::fromLatin1(roles.valueToKey(role));
}

QString describe(QQuickItem* item, QAccessibleInterface* control, const QString& name) {
    const QPointF at = item->mapToScene(QPointF(0, 0));
    QString text =
        QStringLiteral("%1 '%2' at %3,%4")
            .arg(control ? roleName(control->role()) : QStringLiteral("no interface"), name)
            .arg(qRound(at.x()))
            .arg(qRound(at.y()));
    // Named after the item, else after the nearest named item around it.
    for (QQuickItem* named = item; named; named = named->parentItem()) {
        if (!named->objectName().isEmpty()) {
            text +=
                QString::fromLatin1(named == item ? " (%1)" : " (in %1)").arg(named->objectName());
            break;
        }
    }
    return text;
}

struct Audit {
    QStringList faults;
    int controls = 0;

    void control(QQuickItem* item) {
        ++controls;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        const QString name = face ? spokenNameOf(item, face) : QString();
        if (face && interactive(face->role()) && readable(name))
            return;
        faults << describe(item, face, name);
    }

    // A MouseArea makes its parent tappable; the parent then has to be a named control itself.
    void tapArea(QQuickItem* area) {
        QQuickItem* owner = area->parentItem();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(owner);
        ++controls;
        if (!face || !interactive(face->role()) || !readable(spokenNameOf(owner, face)))
            faults << QStringLiteral("tap area in %1 '%2' is no named control")
                          .arg(QString::fromLatin1(owner->metaObject()->className()),
                               owner->objectName());
    }

    // The on-screen keyboard: its keys are the controls, each a named button, and so are the
    // accented forms a long press offers. Qt's own tap areas there only catch the presses that
    // fall between the keys.
    void keys(QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == QLatin1String("alternativeKeys")) {
            alternatives(item->property("listView").value<QQuickItem*>());
            return;
        }
        if (item->property("keyType").isValid()) {
            if (!QByteArray(item->metaObject()->className()).startsWith("FillerKey"))
                control(item);
            return;
        }
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            keys(child);
    }

    void alternatives(QQuickItem* list) {
        const int count = list ? list->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem* form = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, form),
                                      Q_ARG(int, i));
            if (form)
                control(form);
        }
    }

    void walk(QQuickItem* item) {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->objectName() == QLatin1String("keyboardPanel")) {
            keys(item);
            return;
        }
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
            if (!item->property("readOnly").toBool())
                control(item);
        } else if (isControl(item)) {
            control(item);
        } else if (qstrcmp(item->metaObject()->className(), "QQuickMouseArea") == 0) {
            tapArea(item);
        } else if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
                   face && interactive(face->role()) && !item->inherits("QQuickPage")) {
            control(item); // an item that says it is a control
        }
        // Inside a control its own parts (a field's text, a button's label) are not controls.
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            walk(child);
    }
};

// Whether a screen reader has switched accessibility on, as the audit asks it to.
class ActivationRecord : public QAccessible::ActivationObserver {
public:
    ActivationRecord() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { on = active; }
    bool on = false;
};

QQuickItem* frameOf(QObject* screen) {
    if (auto* item = qobject_cast<QQuickItem*>(screen))
        return item;
    // A popup: its content sits in the popup's own item, with the header and footer.
    auto* content = screen ? screen->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? content->parentItem() : nullptr;
}

} // namespace

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face ? spokenNameOf(item, face) : QString();
}

QStringList unnamedControls(QObject* screen) {
    QQuickItem* root = frameOf(screen);
    if (!root)
        return {QStringLiteral("nothing to look at")};
    // The offscreen platform has no bridge that would switch accessibility on, so controls
    // made since the last switch have no role yet: switch it on again, as a screen reader
    // starting now would.
    static ActivationRecord activation;
    QAccessible::setActive(true);
    if (!activation.on)
        return {QStringLiteral("accessibility is not active")};
    Audit audit;
    audit.walk(root);
    if (audit.controls == 0)
        audit.faults << QStringLiteral("no control found: the audit saw nothing");
    return audit.faults;
}
