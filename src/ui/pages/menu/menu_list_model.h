#pragma once

// The menu list as one flat list of rows for a single virtualised view: per section that has a
// dish after the search, a title row and rows of two dish boxes; then the end marker. Row
// heights follow from the list's width, so section heights, the section at a scroll offset and
// the offset of a section are all computed here.

#include "menu_geometry.h"
#include "menu_sections.h"

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class MenuListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu screen's state holder owns the list")
    Q_PROPERTY(double listWidth READ listWidth WRITE setListWidth NOTIFY geometryChanged)
    Q_PROPERTY(
        double endMarkerHeight READ endMarkerHeight WRITE setEndMarkerHeight NOTIFY geometryChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY geometryChanged)
    Q_PROPERTY(int visibleSectionCount READ visibleSectionCount NOTIFY layoutRebuilt)
    // A search that no dish passes: the end row says so instead of marking the end.
    Q_PROPERTY(bool nothingFound READ nothingFound NOTIFY layoutRebuilt)

public:
    enum Role { KindRole = Qt::UserRole + 1, RowHeightRole, SectionIdRole, TitleRole, DishesRole };
    enum RowKind { Title, Dishes, End };
    Q_ENUM(RowKind)

    static constexpr const char* endMarkerId = "more";

    explicit MenuListModel(QObject* parent = nullptr);

    void setMenu(std::shared_ptr<const MenuData> menu);
    void setKeyword(const QString& keyword);

    double listWidth() const { return m_listWidth; }
    void setListWidth(double width);
    double endMarkerHeight() const { return m_endMarkerHeight; }
    void setEndMarkerHeight(double height);
    double contentHeight() const { return m_rowTop.empty() ? 0 : m_rowTop.back(); }
    int visibleSectionCount() const;
    bool nothingFound() const { return !m_keyword.folded.isEmpty() && m_rows.size() == 1; }

    double titleRowHeight() const {
        return MenuGeometry::titleGap + MenuGeometry::titlePlateHeight;
    }
    double dishRowHeight() const;

    // Heights of every section in order (0 for one the search hides), then of the end marker.
    std::vector<double> sectionHeights() const;
    // The section identifiers matching sectionHeights(); the last is "more".
    QStringList sectionIds() const;

    // The identifier of the section at a scroll offset, "" when none.
    Q_INVOKABLE QString positionIdentifier(double offset) const;
    // The scroll offset that brings the section to the top, capped at the last offset a viewport
    // of this height can scroll to; -1 for an unknown identifier.
    Q_INVOKABLE double jumpTarget(const QString& id, double viewportHeight) const;
    // Where a row starts, and the row at an offset (the last row past the end).
    Q_INVOKABLE double rowOffset(int row) const;
    Q_INVOKABLE int rowAt(double offset) const;
    // Sections showing at least minFraction of themselves in the viewport, in list order.
    Q_INVOKABLE QVariantList visibleSectionIds(double offset, double viewportHeight,
                                               double minFraction = 0.1) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void geometryChanged();
    void layoutRebuilt();

private:
    struct Row {
        RowKind kind = End;
        int section = -1;
        int first = 0; // index into the section's shown dishes
    };

    void rebuild();
    void recomputeOffsets();
    double rowHeight(const Row& row) const;

    std::shared_ptr<const MenuData> m_menu;
    SearchText m_keyword;
    std::vector<std::vector<int>> m_shown; // per section, the dishes that pass the search
    std::vector<Row> m_rows;
    std::vector<double> m_rowTop; // rowCount + 1 entries
    double m_listWidth = 0;
    double m_endMarkerHeight = 0;
};
