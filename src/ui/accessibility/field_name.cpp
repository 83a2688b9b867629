#include "field_name.h"

#include "named_field_interface.h"

#include <QAccessible>
#include <QQuickItem>

FieldName* FieldName::of(const QObject* field) {
    return qobject_cast<FieldName*>(qmlAttachedPropertiesObject<FieldName>(field, false));
}

void FieldName::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    QAccessibleEvent event(parent(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

namespace {

// Asked for every class of an object's hierarchy, most derived first, before Qt Quick's own
// factory answers for "QQuickItem".
QAccessibleInterface* namedFieldFactory(const QString&, QObject* object) {
    auto* field = qobject_cast<QQuickItem*>(object);
    if (!field || !field->inherits("QQuickTextInput") || !FieldName::of(field))
        return nullptr;
    return new NamedFieldInterface(field);
}

} // namespace

void installFieldNames() {
    static const bool installed = (QAccessible::installFactory(namedFieldFactory), true);
    Q_UNUSED(installed);
}
