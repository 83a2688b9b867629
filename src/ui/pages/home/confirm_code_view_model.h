#pragma once

// The access-code dialog's work: check the server is reachable, then the code. While the
// code is checked the dialog shows its busy view; accepted() means "close and go on".

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ConfirmCodeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    bool busy() const { return m_busy; }

    // The code as typed; surrounding blanks are dropped. A rejected code is shown in the
    // message dialog and the form stays.
    Q_INVOKABLE void confirm(const QString& code);

signals:
    void busyChanged();
    void accepted();

private:
    QCoro::Task<> confirmChecked(QString code);
    QCoro::Task<> verify(QString code);
    void setBusy(bool busy);

    bool m_busy = false;
};
