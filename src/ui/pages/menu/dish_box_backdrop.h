#pragma once

// What every dish box draws alike, whatever its dish: the box, the name plate over the top of its
// right part, and the round button's circle and glyph. Drawn as one image, shared by every box of
// the same window, size and look, instead of four pieces per box: the software renderer's work
// in a fling grows with the pieces on screen. It shows nothing of the dish (the name, the price
// and the picture stay items of their own), so it cannot fall behind the dish's data.

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class DishBoxBackdrop : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The box: a rectangle over the whole item, its corners rounded by radius.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY colorChanged)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY radiusChanged)
    // The name's plate, only its top-right corner rounded (by radius, as the box's).
    Q_PROPERTY(QRectF plateRect MEMBER m_plateRect NOTIFY plateRectChanged)
    Q_PROPERTY(QColor plateColor MEMBER m_plateColor NOTIFY plateColorChanged)
    // The round button, drawn only while buttonShown: a circle filling buttonRect (at 0.8
    // opacity while buttonDown) with buttonText centred on it. An item of its own over it takes
    // the tap.
    Q_PROPERTY(bool buttonShown MEMBER m_buttonShown NOTIFY buttonShownChanged)
    Q_PROPERTY(QRectF buttonRect MEMBER m_buttonRect NOTIFY buttonRectChanged)
    Q_PROPERTY(QColor buttonColor MEMBER m_buttonColor NOTIFY buttonColorChanged)
    Q_PROPERTY(bool buttonDown MEMBER m_buttonDown NOTIFY buttonDownChanged)
    Q_PROPERTY(QString buttonText MEMBER m_buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QColor buttonTextColor MEMBER m_buttonTextColor NOTIFY buttonTextColorChanged)
    Q_PROPERTY(QFont buttonFont MEMBER m_buttonFont NOTIFY buttonFontChanged)

public:
    explicit DishBoxBackdrop(QQuickItem* parent = nullptr);

signals:
    void colorChanged();
    void radiusChanged();
    void plateRectChanged();
    void plateColorChanged();
    void buttonShownChanged();
    void buttonRectChanged();
    void buttonColorChanged();
    void buttonDownChanged();
    void buttonTextChanged();
    void buttonTextColorChanged();
    void buttonFontChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor m_color;
    qreal m_radius = 0;
    QRectF m_plateRect;
    QColor m_plateColor;
    bool m_buttonShown = false;
    QRectF m_buttonRect;
    QColor m_buttonColor;
    bool m_buttonDown = false;
    QString m_buttonText;
    QColor m_buttonTextColor;
    QFont m_buttonFont;
};
