#pragma once

// Offers the order-type choice once per opening of the home screen, when online ordering is
// enabled on the device. The home page calls checkTypeOrder() on every build and opens the
// dialog when openOrderTypeDialog is emitted.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class OrderTypeCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Set by the home page while it is on screen.
    Q_PROPERTY(bool homeShown READ homeShown WRITE setHomeShown NOTIFY homeShownChanged)

public:
    // No default constructor: Qt 6.4 would then build its own QML instance instead of
    // calling create(), and QML and C++ would not share the offer.
    explicit OrderTypeCheck(QObject* parent) : QObject(parent) {}
    static OrderTypeCheck& instance();
    static OrderTypeCheck* create(QQmlEngine*, QJSEngine*);

    // Whether the dialog has been offered since the home screen opened.
    bool orderTypeOffered() const { return m_offered; }
    bool homeShown() const { return m_homeShown; }
    void setHomeShown(bool shown);

    // On the next turn of the event loop: when not yet offered, online ordering is enabled
    // and the home screen is still shown, asks for the dialog and marks it offered.
    Q_INVOKABLE void checkTypeOrder();
    // After the order-type dialog closes: copies the stored type into memory.
    Q_INVOKABLE void orderTypeDialogClosed();
    // The home screen closed: the in-memory login values are cleared and the offer rearmed.
    Q_INVOKABLE void homeClosed();

signals:
    void homeShownChanged();
    void openOrderTypeDialog();

private:
    bool m_offered = false;
    bool m_homeShown = false;
};
