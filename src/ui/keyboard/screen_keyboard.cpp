#include "screen_keyboard.h"

#include <QGuiApplication>
#include <QInputMethod>

ScreenKeyboard::ScreenKeyboard(QObject* parent)
    : QObject(parent) {
    QInputMethod* method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::visibleChanged, this, &ScreenKeyboard::heightChanged);
    connect(method, &QInputMethod::keyboardRectangleChanged, this, &ScreenKeyboard::heightChanged);
}

qreal ScreenKeyboard::height() const {
    const QInputMethod* method = QGuiApplication::inputMethod();
    return method->isVisible() ? method->keyboardRectangle().height() : 0;
}

void ScreenKeyboard::use() {
#ifndef Q_OS_ANDROID // Android brings the system's keyboard
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
#endif
}
