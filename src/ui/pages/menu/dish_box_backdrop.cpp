#include "dish_box_backdrop.h"

#include <QImage>
#include <QMetaProperty>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Everything the image shows, and where it lives: equal looks share one texture.
struct BackdropLook {
    QQuickWindow* window = nullptr;
    qreal pixelRatio = 1;
    QSize size;
    QColor color;
    qreal radius = 0;
    QRectF plateRect;
    QColor plateColor;
    bool buttonShown = false;
    QRectF buttonRect;
    QColor buttonColor;
    bool buttonDown = false;
    QString buttonText;
    QColor buttonTextColor;
    QFont buttonFont;

    bool operator==(const BackdropLook&) const = default;
};

// A rounded rectangle filled as Qt Quick's software renderer fills a Rectangle item at area's
// place (corners cut from one antialiased circle, the rest plain fills), so that the image is
// what the pieces drew.
void fillRounded(QPainter& painter, const QRectF& area, qreal wanted, const QColor& color) {
    painter.save();
    painter.translate(area.topLeft());
    const QRectF rect = QRectF(QPointF(), area.size()).toAlignedRect();
    const int radius = int(std::floor(std::min(std::min(rect.width(), rect.height()) / 2, wanted)));
    const qreal r = radius;
    if (radius <= 0) {
        painter.fillRect(rect, color);
    } else {
        QImage circle(2 * radius, 2 * radius, QImage::Format_ARGB32_Premultiplied);
        circle.fill(Qt::transparent);
        QPainter circlePainter(&circle);
        circlePainter.setRenderHint(QPainter::Antialiasing);
        circlePainter.setCompositionMode(QPainter::CompositionMode_Source);
        circlePainter.setPen(Qt::NoPen);
        circlePainter.setBrush(color);
        circlePainter.drawRoundedRect(QRectF(circle.rect()), r, r);
        circlePainter.end();
        if (2 * r >= rect.width() && 2 * r >= rect.height()) {
            painter.drawImage(rect, circle, QRectF(circle.rect()));
        } else {
            const qreal right = rect.right() - r;
            const qreal bottom = rect.bottom() - r;
            painter.drawImage(QRectF(0, 0, r, r), circle, QRectF(0, 0, r, r));
            painter.drawImage(QRectF(right, 0, r, r), circle, QRectF(r, 0, r, r));
            painter.drawImage(QRectF(0, bottom, r, r), circle, QRectF(0, r, r, r));
            painter.drawImage(QRectF(right, bottom, r, r), circle, QRectF(r, r, r, r));
            painter.fillRect(QRectF(QPointF(r, 0), QPointF(right, rect.bottom())), color);
            painter.fillRect(QRectF(QPointF(0, r), QPointF(r, bottom)), color);
            painter.fillRect(QRectF(QPointF(right, r), QPointF(rect.right(), bottom)), color);
        }
    }
    painter.restore();
}

// The text centred on rect as a Text item places it: its line's natural width and height
// centred, the glyphs drawn from there.
void drawCentred(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<short>::max());
    layout.endLayout();
    if (!line.isValid())
        return;
    const QPointF origin(rect.x() + (rect.width() - line.naturalTextWidth()) / 2,
                         rect.y() + (rect.height() - line.height()) / 2);
    for (const QGlyphRun& run : layout.glyphRuns())
        painter.drawGlyphRun(origin, run);
}

QImage paintBackdrop(const BackdropLook& look) {
    QImage image(look.size * look.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fillRounded(painter, QRectF(QPointF(), look.size), look.radius, look.color);

    // The plate is a rounded rectangle reaching past its left and bottom edges, cut at them,
    // so that only its top-right corner is round, as the box's.
    const QRectF plate = look.plateRect;
    painter.save();
    painter.setClipRect(
        QRectF(QPointF(), plate.size()).toRect().translated(plate.topLeft().toPoint()));
    fillRounded(painter, plate.adjusted(-look.radius, 0, 0, look.radius), look.radius,
                look.plateColor);
    painter.restore();

    if (look.buttonShown) {
        painter.save();
        painter.setOpacity(look.buttonDown ? 0.8 : 1);
        fillRounded(painter, look.buttonRect, look.buttonRect.width() / 2, look.buttonColor);
        painter.restore();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(look.buttonTextColor);
        drawCentred(painter, look.buttonRect, look.buttonText, look.buttonFont);
    }
    return image;
}

// The textures of the looks on screen. A node holds its texture; the last node of a look to go
// lets the texture go with it, on the scene graph's thread, as textures must be.
std::shared_ptr<QSGTexture> sharedTexture(const BackdropLook& look) {
    static QMutex mutex; // windows may render on threads of their own
    static std::vector<std::pair<BackdropLook, std::weak_ptr<QSGTexture>>> textures;
    const QMutexLocker lock(&mutex);
    std::erase_if(textures, [](const auto& entry) { return entry.second.expired(); });
    const auto found = std::find_if(textures.begin(), textures.end(),
                                    [&](const auto& entry) { return entry.first == look; });
    if (found != textures.end())
        return found->second.lock();
    std::shared_ptr<QSGTexture> texture(look.window->createTextureFromImage(paintBackdrop(look)));
    textures.emplace_back(look, texture);
    return texture;
}

class BackdropNode : public QSGSimpleTextureNode {
public:
    std::shared_ptr<QSGTexture> shared;
};

} // namespace

DishBoxBackdrop::DishBoxBackdrop(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // Any change of the look draws the box again.
    const QMetaObject* meta = metaObject();
    const int update = meta->indexOfSlot("update()");
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        QMetaObject::connect(this, meta->property(i).notifySignalIndex(), this, update);
}

void DishBoxBackdrop::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* DishBoxBackdrop::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<BackdropNode*>(old);
    // A Rectangle covers the pixels its fractional edges touch; so does the image.
    const QSize size = QRectF(0, 0, width(), height()).toAlignedRect().size();
    if (size.isEmpty()) {
        delete node;
        return nullptr;
    }
    const BackdropLook look{.window = window(),
                            .pixelRatio = window()->effectiveDevicePixelRatio(),
                            .size = size,
                            .color = m_color,
                            .radius = m_radius,
                            .plateRect = m_plateRect,
                            .plateColor = m_plateColor,
                            .buttonShown = m_buttonShown,
                            .buttonRect = m_buttonRect,
                            .buttonColor = m_buttonColor,
                            .buttonDown = m_buttonDown,
                            .buttonText = m_buttonText,
                            .buttonTextColor = m_buttonTextColor,
                            .buttonFont = m_buttonFont};
    if (!node)
        node = new BackdropNode;
    std::shared_ptr<QSGTexture> texture = sharedTexture(look);
    if (texture != node->shared) {
        node->setTexture(texture.get());
        node->shared = std::move(texture);
    }
    node->setRect(QRectF(QPointF(), size));
    return node;
}
