#pragma once

// The texts the waiter piece of the footer and the restaurant dialog take from the stored
// login record. Until the record is loaded, loaded is false and the texts are "".

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LoginInfoViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // "Phục vụ: " and the waiter's name.
    Q_PROPERTY(QString waiterText READ waiterText NOTIFY changed)
    Q_PROPERTY(QString restaurantName READ restaurantName NOTIFY changed)
    Q_PROPERTY(QString restaurantAddress READ restaurantAddress NOTIFY changed)
    // The app's name and version.
    Q_PROPERTY(QString appText READ appText CONSTANT)

public:
    explicit LoginInfoViewModel(QObject* parent = nullptr);

    bool loaded() const;
    QString waiterText() const;
    QString restaurantName() const;
    QString restaurantAddress() const;
    static QString appText();

signals:
    void changed();
};
