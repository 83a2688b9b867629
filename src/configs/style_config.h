#pragma once

// Corner radii, spacing, the touch size, the base text size, the sp unit and the colours both
// restaurant styles share. QML singleton StyleConfig.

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
    Q_PROPERTY(qreal touchSize READ touchSize CONSTANT)
    Q_PROPERTY(QColor bgCard READ bgCard CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor tcSecondary READ tcSecondary CONSTANT)

public:
    using QObject::QObject;
    qreal radiusLarge() const { return 12; }
    qreal radiusSmall() const { return 8; }
    qreal spacing() const { return 12; }
    // The base text style: 14 sp.
    qreal textSize() const { return sp(14); }
    // The side of the smallest control a finger hits reliably.
    qreal touchSize() const { return 48; }
    QColor bgCard() const { return QColor::fromRgba(0xFFFAFAFA); }
    // The thin rule between lines and panes.
    QColor divider() const { return QColor::fromRgba(0xFFE0E0E0); }
    // Text that explains what a line's main text says.
    QColor tcSecondary() const { return QColor::fromRgba(0xFF616161); }

    // Scalable pixels: one function of the screen size, so a text keeps its share of the
    // screen on a 10-inch tablet and on a POS terminal alike.
    Q_INVOKABLE static qreal sp(qreal value);
};
