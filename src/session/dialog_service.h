#pragma once

// Dialogs that flows written in C++ await. The QML layer implements it; tests script a fake.

#include <QCoroTask>
#include <QString>
#include <optional>

struct ConfirmInputOptions {
    QString hint;
    QString actionTitle;
    QString title;
    QString labelInput;
    QString message;
    bool numberKeyboard = false;
    int maxLineInput = 0; // 0: unlimited
    bool obscureText = false;
    // What the input starts with (a refused text given back), and why it was refused.
    QString text;
    QString error;
    // More Qt::InputMethodHints for the on-screen keyboard, added to those of numberKeyboard,
    // e.g. for a code: no capital by itself and no Telex.
    int inputHints = 0;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // Returns at once; the caller does not wait for the dialog to close.
    virtual void showMessage(const QString& message, const QString& title = {}) = 0;
    // True for the action button; false for cancel or the back key. An empty cancelTitle
    // keeps the cancel button's usual "Huỷ".
    virtual QCoro::Task<bool> confirmAction(const QString& body, const QString& title = {},
                                            const QString& actionTitle = {}, bool notCancel = false,
                                            const QString& cancelTitle = {}) = 0;
    // The typed text trimmed (possibly ""), or nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>>
    confirmInput(const ConfirmInputOptions& options) = 0;
    virtual void showDoneSnackBar(const QString& text) = 0;
    // The processing dialog: the back key cannot close it, only hideProcessing() does.
    // An empty message shows the default text.
    virtual void showProcessing(const QString& message = {}) = 0;
    virtual void hideProcessing() = 0;

    // The app-wide service; the QML root installs the real one, tests a fake.
    static DialogService& current();
    static void install(DialogService* service);
    // Removes the service only when it is the installed one (a later one may have replaced it).
    static void uninstall(DialogService* service);
};
