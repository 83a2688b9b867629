#pragma once

// The DialogService the screen shows. Every request becomes a signal that DialogHost (placed
// once in the root window) turns into a dialog; the host answers by request id after the
// dialog has closed, and only then does the waiting flow or QML callback go on. QML screens
// reach the same dialogs through the singleton Dialogs.

#include "session/dialog_service.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <coroutine>

class QQmlEngine;
class QJSEngine;

class QmlDialogService : public QObject, public DialogService {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dialogs)
    QML_SINGLETON

public:
    // Installs itself as DialogService::current(); the QML engine creates one on first use.
    explicit QmlDialogService(QObject* parent = nullptr);
    // Flows still waiting get the back-key answer (false, or nothing).
    ~QmlDialogService() override;

    Q_INVOKABLE void showMessage(const QString& message, const QString& title = {}) override;
    QCoro::Task<bool> confirmAction(const QString& body, const QString& title = {},
                                    const QString& actionTitle = {}, bool notCancel = false,
                                    const QString& cancelTitle = {}) override;
    QCoro::Task<std::optional<QString>> confirmInput(const ConfirmInputOptions& options) override;
    Q_INVOKABLE void showDoneSnackBar(const QString& text) override;
    Q_INVOKABLE void showProcessing(const QString& message = {}) override;
    Q_INVOKABLE void hideProcessing() override;
    // The snack bar with an information mark instead of the check: a hint, not a result.
    Q_INVOKABLE void showHintSnackBar(const QString& text);
    // A dialog is closing: the taps that follow at once (the second of a double tap on its
    // button) must not reach what is behind it.
    Q_INVOKABLE void shieldTaps() { emit tapShieldRequested(); }

    // For QML screens. options: title, actionTitle, notCancel, action (a function run only on
    // confirmation). callback(bool) runs after the dialog is gone.
    Q_INVOKABLE void showConfirmAction(const QString& body, const QVariantMap& options = {},
                                       const QJSValue& callback = {});
    // options: labelInput, message, numberKeyboard, maxLineInput, obscureText, inputHints.
    // callback(text) gets the trimmed text, or undefined when cancelled.
    Q_INVOKABLE void showConfirmInputDialog(const QString& hint, const QString& actionTitle,
                                            const QString& title, const QVariantMap& options = {},
                                            const QJSValue& callback = {});

    // For DialogHost: the closed dialog's answer (a bool, the raw typed text, or undefined).
    Q_INVOKABLE void answer(int requestId, const QVariant& result);

signals:
    void messageRequested(const QString& message, const QString& title);
    void confirmActionRequested(int requestId, const QString& body, const QString& title,
                                const QString& actionTitle, bool notCancel,
                                const QString& cancelTitle);
    // options: hint, actionTitle, title, labelInput, message, numberKeyboard, maxLineInput,
    // obscureText, inputHints.
    void confirmInputRequested(int requestId, const QVariantMap& options);
    void doneSnackBarRequested(const QString& text);
    void hintSnackBarRequested(const QString& text);
    void processingRequested(const QString& message);
    void processingHidden();
    void tapShieldRequested();

private:
    enum class Kind { Action, Input };
    class Answer;
    struct Pending {
        Kind kind = Kind::Action;
        Answer* awaiter = nullptr;
        QJSValue callback;
        QJSValue action;
        bool answered = false;
        QVariant result;
    };

    int open(Kind kind, const QJSValue& callback = {}, const QJSValue& action = {});
    void requestAction(int id, const QString& body, const QString& title,
                       const QString& actionTitle, bool notCancel, const QString& cancelTitle = {});
    void requestInput(int id, const QVariantMap& options);
    void resolve(int id);
    void deliver(Pending& pending);

    QHash<int, Pending> m_pending;
    int m_lastId = 0;
};
