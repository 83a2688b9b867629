#pragma once

// Opens the home screen's dialogs from any screen shown over it (the menu, the More screen):
// each call becomes a signal that the home screen's HomeDialogHost turns into the dialog.

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class HomeDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The access-code dialog; action (a function) runs once the server has accepted the code.
    Q_INVOKABLE void showConfirmCodeDialog(const QJSValue& action) {
        emit confirmCodeRequested(action);
    }
    Q_INVOKABLE void showOrderOptionDialog() { emit orderOptionRequested(); }
    // onClosed (a function, optional) runs once the dialog has closed.
    Q_INVOKABLE void showOrderTypeSelectDialog(bool showMessage = true,
                                               const QJSValue& onClosed = {}) {
        emit orderTypeSelectRequested(showMessage, onClosed);
    }
    Q_INVOKABLE void showInfoRestaurantDialog() { emit infoRestaurantRequested(); }

signals:
    void confirmCodeRequested(const QJSValue& action);
    void orderOptionRequested();
    void orderTypeSelectRequested(bool showMessage, const QJSValue& onClosed);
    void infoRestaurantRequested();
};
