/*
 * Turns dialog requests into signals and carries the answers back to whoever asked. For a request
 * that wants an answer, open() files a Pending entry under a new id, requestAction() or
 * requestInput() emits the signal, and answer() stores the result and queues resolve(), which
 * removes the entry and has deliver() pass it on. A C++ flow waits in an Answer held in its
 * coroutine frame, to which the entry points; a QML request leaves its functions in the entry
 * instead.
 */
#include "qml_dialog_service.h"
#include "configs/string_config.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QtQml/qqml.h>

namespace {

QString orDefault(const QString& text, const QString& fallback) {
    return text.isEmpty() ? fallback : text;
}

// An exception thrown in a script function comes back as an error value, so without this check it
// would pass unnoticed.
void report(const QJSValue& returned) {
    if (returned.isError())
        qWarning("QmlDialogService: dialog callback failed: %s", qPrintable(returned.toString()));
}
} // namespace

// Suspends a flow until the host has answered its request (or the service goes away).
class QmlDialogService::Answer {
public:
    Answer(QmlDialogService* service, int id)
        : m_service(service)
        , m_id(id) {}
    // Suspends even when the request was already answered because no host is connected; the queued
    // resolve() then resumes the flow, so there is one path for both cases.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        m_handle = handle;
        // The entry made by open() is still there, since resolve() runs from the event loop and
        // not inside answer(). The handle is stored first, so a registered awaiter can always be
        // resumed.
        m_service->m_pending[m_id].awaiter = this;
    }
    QVariant await_resume() { return m_result; }
    void resume(const QVariant& result) {
        m_result = result;
        // Must stay the last statement: the flow runs on at once and may end, which destroys this
        // object along with its frame.
        m_handle.resume();
    }

private:
    QmlDialogService* m_service;
    int m_id;
    std::coroutine_handle<> m_handle;
    QVariant m_result;
};

QmlDialogService::QmlDialogService(QObject* parent)
    : QObject(parent) {
    DialogService::install(this);
}

QmlDialogService::~QmlDialogService() {
    // Done first, so that a flow resumed below cannot get this dying service from
    // DialogService::current().
    DialogService::uninstall(this);
    // QML callbacks die with their engine; only flows written in C++ are let go on.
    auto pending = std::exchange(m_pending, {});
    // Works on the map taken out above, so nothing a resumed flow does to m_pending can disturb
    // the loop. A result that was answered but not yet delivered is still passed on; otherwise the
    // invalid QVariant reads as false in confirmAction() and as no value in confirmInput().
    for (const auto& request : pending) {
        if (request.awaiter)
            request.awaiter->resume(request.answered ? request.result : QVariant());
    }
}

void QmlDialogService::showMessage(const QString& message, const QString& title) {
    emit messageRequested(message, orDefault(title, StringConfig::notification));
}

QCoro::Task<bool> QmlDialogService::confirmAction(const QString& body, const QString& title,
                                                  const QString& actionTitle, bool notCancel,
                                                  const QString& cancelTitle) {
    // The entry has to exist before the signal goes out, because answer() ignores an id it cannot
    // find and a host may answer from within the emit.
    const int id = open(Kind::Action);
    Answer answer(this, id);
    requestAction(id, body, title, actionTitle, notCancel, cancelTitle);
    // Only locals are touched after the wait: the service may be gone by then.
    const QVariant result = co_await answer;
    co_return result.toBool();
}

QCoro::Task<std::optional<QString>>
QmlDialogService::confirmInput(const ConfirmInputOptions& options) {
    const int id = open(Kind::Input);
    Answer answer(this, id);
    requestInput(id, {{QStringLiteral("hint"), options.hint},
                      {QStringLiteral("actionTitle"), options.actionTitle},
                      {QStringLiteral("title"), options.title},
                      {QStringLiteral("labelInput"), options.labelInput},
                      {QStringLiteral("message"), options.message},
                      {QStringLiteral("numberKeyboard"), options.numberKeyboard},
                      {QStringLiteral("maxLineInput"), options.maxLineInput},
                      {QStringLiteral("obscureText"), options.obscureText},
                      {QStringLiteral("text"), options.text},
                      {QStringLiteral("error"), options.error},
                      {QStringLiteral("inputHints"), options.inputHints}});
    const QVariant result = co_await answer;
    // Only an invalid result means cancelled; an empty text is valid and is returned as an empty
    // string.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

void QmlDialogService::showDoneSnackBar(const QString& text) {
    emit doneSnackBarRequested(text);
}

void QmlDialogService::showHintSnackBar(const QString& text) {
    emit hintSnackBarRequested(text);
}

void QmlDialogService::showProcessing(const QString& message) {
    emit processingRequested(orDefault(message, StringConfig::processing));
}

void QmlDialogService::hideProcessing() {
    emit processingHidden();
}

void QmlDialogService::showConfirmAction(const QString& body, const QVariantMap& options,
                                         const QJSValue& callback) {
    // A missing "action" gives an undefined QJSValue, which is not callable, so deliver() passes
    // over it.
    const int id =
        open(Kind::Action, callback, options.value(QStringLiteral("action")).value<QJSValue>());
    requestAction(id, body, options.value(QStringLiteral("title")).toString(),
                  options.value(QStringLiteral("actionTitle")).toString(),
                  options.value(QStringLiteral("notCancel")).toBool());
}

void QmlDialogService::showConfirmInputDialog(const QString& hint, const QString& actionTitle,
                                              const QString& title, const QVariantMap& options,
                                              const QJSValue& callback) {
    const int id = open(Kind::Input, callback);
    // Only the known options reach the dialog, so a stray key cannot break its creation.
    QVariantMap request;
    for (const char* key : {"labelInput", "message", "numberKeyboard", "maxLineInput",
                            "obscureText", "text", "error", "inputHints"}) {
        const QString name = QString::fromLatin1(key);
        // Options that were not given stay out of the map instead of going to the dialog as
        // invalid values.
        if (options.contains(name))
            request.insert(name, options.value(name));
    }
    request.insert(QStringLiteral("hint"), hint);
    request.insert(QStringLiteral("actionTitle"), actionTitle);
    request.insert(QStringLiteral("title"), title);
    requestInput(id, request);
}

void QmlDialogService::answer(int requestId, const QVariant& result) {
    const auto it = m_pending.find(requestId);
    // Unknown ids and repeated answers are dropped, so the first answer counts.
    if (it == m_pending.end() || it->answered)
        return;
    // The entry stays in the map until resolve() runs; the flag turns away a second answer in that
    // gap and tells the destructor that this one is worth passing on.
    it->answered = true;
    // An action's answer always becomes a bool, so undefined means false. For an input, "  12 "
    // becomes "12", while undefined or null leaves the result invalid, the sign of a cancelled
    // dialog.
    if (it->kind == Kind::Action)
        it->result = result.toBool();
    else if (result.isValid() && !result.isNull())
        it->result = result.toString().trimmed();
    // The dialog is still closing: the flow goes on from the event loop, once it is gone.
    QMetaObject::invokeMethod(
        this, [this, requestId] { resolve(requestId); }, Qt::QueuedConnection);
}

int QmlDialogService::open(Kind kind, const QJSValue& callback, const QJSValue& action) {
    // Ids start at 1 and count up, so a late answer to a finished request does not hit a newer
    // one.
    const int id = ++m_lastId;
    m_pending.insert(id, Pending{kind, nullptr, callback, action, false, {}});
    return id;
}

void QmlDialogService::requestAction(int id, const QString& body, const QString& title,
                                     const QString& actionTitle, bool notCancel,
                                     const QString& cancelTitle) {
    // With nobody listening no answer would ever come and the flow would wait for good, so the
    // request is cancelled here. As answer() only queues the delivery, the caller has time to
    // suspend first.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QmlDialogService::confirmActionRequested))) {
        qWarning("QmlDialogService: no DialogHost shows dialogs; answering as cancelled");
        answer(id, false);
        return;
    }
    emit confirmActionRequested(id, body, orDefault(title, StringConfig::confirm),
                                orDefault(actionTitle, StringConfig::agree), notCancel,
                                orDefault(cancelTitle, StringConfig::cancel));
}

void QmlDialogService::requestInput(int id, const QVariantMap& options) {
    if (!isSignalConnected(QMetaMethod::fromSignal(&QmlDialogService::confirmInputRequested))) {
        qWarning("QmlDialogService: no DialogHost shows dialogs; answering as cancelled");
        // The empty QVariant is invalid, which an input request reads as cancelled.
        answer(id, {});
        return;
    }
    emit confirmInputRequested(id, options);
}

void QmlDialogService::resolve(int id) {
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // Copied and erased before delivery, since the code that goes on may open another dialog,
    // which changes m_pending and would invalidate the iterator.
    Pending request = *it;
    m_pending.erase(it);
    deliver(request);
}

void QmlDialogService::deliver(Pending& request) {
    if (request.awaiter) {
        // The resumed flow may destroy the service, so no member is touched afterwards; the
        // request itself is a local of resolve().
        request.awaiter->resume(request.result);
        return;
    }
    // Null when this object is not known to a QML engine; the callbacks are then skipped.
    QJSEngine* engine = qjsEngine(this);
    if (!engine)
        return;
    if (request.callback.isCallable()) {
        // An invalid result is handed over as undefined, which is how a script tells a cancelled
        // input from an empty one.
        const QJSValue result = request.result.isValid() ? engine->toScriptValue(request.result)
                                                         : QJSValue(QJSValue::UndefinedValue);
        report(request.callback.call({result}));
    }
    // Runs after the callback, and only when the answer was true.
    if (request.kind == Kind::Action && request.result.toBool() && request.action.isCallable())
        report(request.action.call());
}
