#include "style_config.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

qreal StyleConfig::sp(qreal value) {
    static const qreal factor = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 1.0;
        const QSize size = screen->size();
        // Designed for a 1280 x 800 landscape tablet.
        return std::clamp(std::min(size.width() / 1280.0, size.height() / 800.0), 0.8, 1.6);
    }();
    return value * factor;
}
