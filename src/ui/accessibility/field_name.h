#pragma once

// The name a screen reader says for a text field, also while the field hides what is typed.
// Qt Quick drops a field's Accessible.name as soon as it echoes a password, and has no
// labelled-by relation, so a field that may hide its text carries its name here:
//
//   TextField { echoMode: TextInput.Password; FieldName.text: StringConfig.password }
//
// installFieldNames() makes such a field speak through NamedFieldInterface.

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class FieldName : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    QML_ELEMENT
    QML_UNCREATABLE("FieldName is only used as an attached property.")
    QML_ATTACHED(FieldName)

public:
    explicit FieldName(QObject* field)
        : QObject(field) {}

    static FieldName* qmlAttachedProperties(QObject* field) { return new FieldName(field); }
    // The field's attached name, or null where the field has none.
    static FieldName* of(const QObject* field);

    QString text() const { return m_text; }
    void setText(const QString& text);

signals:
    void textChanged();

private:
    QString m_text;
};

// Once per process, before the first screen: fields with a FieldName get their own interface.
void installFieldNames();
