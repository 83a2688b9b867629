#pragma once

// Corner radii, spacing, the base text size and the sp unit. QML singleton StyleConfig.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class StyleConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal radiusLarge READ radiusLarge CONSTANT)
    Q_PROPERTY(qreal radiusSmall READ radiusSmall CONSTANT)
    Q_PROPERTY(qreal spacing READ spacing CONSTANT)
    Q_PROPERTY(qreal textSize READ textSize CONSTANT)
    Q_PROPERTY(QColor bgCard READ bgCard CONSTANT)

public:
    using QObject::QObject;
    qreal radiusLarge() const { return 12; }
    qreal radiusSmall() const { return 8; }
    qreal spacing() const { return 12; }
    // The base text style: 14 sp.
    qreal textSize() const { return sp(14); }
    QColor bgCard() const { return QColor::fromRgba(0xFFFAFAFA); }

    // Scalable pixels: one function of the screen size, so a text keeps its share of the
    // screen on a 10-inch tablet and on a POS terminal alike.
    Q_INVOKABLE static qreal sp(qreal value);
};
