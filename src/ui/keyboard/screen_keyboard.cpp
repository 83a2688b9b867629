/*
 * Publishes how high the shown keyboard is, and holds changes back while a press is under way. The
 * input method's signals and the end of a press both lead to follow(), which reads the current
 * state afresh, so a change skipped during a press is picked up after it. use() has to run before
 * the application object exists, because Qt reads the variable while starting up.
 */
#include "screen_keyboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>

ScreenKeyboard::ScreenKeyboard(QObject* parent)
    : QObject(parent) {
    QInputMethod* method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::visibleChanged, this, &ScreenKeyboard::follow);
    connect(method, &QInputMethod::keyboardRectangleChanged, this, &ScreenKeyboard::follow);
    // Presses and releases as the windows get them, before any item does.
    QCoreApplication::instance()->installEventFilter(this);
    // The keyboard may be up already, in which case no signal would announce it.
    follow();
}

qreal ScreenKeyboard::height() const {
    return m_height;
}

void ScreenKeyboard::follow() {
    if (m_pressed)
        return;
    const QInputMethod* method = QGuiApplication::inputMethod();
    const qreal height = method->isVisible() ? method->keyboardRectangle().height() : 0;
    // qFuzzyCompare() does not work against 0, the height of a hidden keyboard, so both sides are
    // moved up by 1: 0 and 300 are compared as 1 and 301.
    if (qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_height = height;
    emit heightChanged();
}

bool ScreenKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application and also sees what items receive; only the window's own
    // events mark the start and end of a press.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            m_pressed = true;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            m_pressed = false;
            // After the release has reached the screen (the button's click).
            QMetaObject::invokeMethod(this, &ScreenKeyboard::follow, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenKeyboard::use() {
#ifndef Q_OS_ANDROID // Android brings the system's keyboard
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
#endif
}
