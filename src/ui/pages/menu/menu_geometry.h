#pragma once

// The menu list's row geometry: the row model computes row heights and scroll offsets from it,
// the rows' QML draws with it, so what is drawn is where the model says it is.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class MenuGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int columns READ columnCount CONSTANT)
    Q_PROPERTY(double boxRatio READ boxRatioValue CONSTANT)
    Q_PROPERTY(double padding READ paddingValue CONSTANT)
    Q_PROPERTY(double titleGap READ titleGapValue CONSTANT)
    Q_PROPERTY(double titlePlateHeight READ titlePlateHeightValue CONSTANT)

public:
    static constexpr int columns = 2;       // dish boxes in a row
    static constexpr double boxRatio = 2.2; // width : height of a dish box
    static constexpr double padding = 12;   // around and between the boxes
    static constexpr double titleGap = 12;  // above a section's title plate
    static constexpr double titlePlateHeight = 52;

    using QObject::QObject;

    int columnCount() const { return columns; }
    double boxRatioValue() const { return boxRatio; }
    double paddingValue() const { return padding; }
    double titleGapValue() const { return titleGap; }
    double titlePlateHeightValue() const { return titlePlateHeight; }
};
