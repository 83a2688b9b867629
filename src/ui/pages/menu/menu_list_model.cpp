/*
 * Turns the menu, the search keyword and the list width into one flat row list and answers scroll
 * questions about it. A new menu or keyword goes through rebuild(), which filters the dishes
 * again, lays out the rows and resets the model. A new width or end marker height only needs
 * recomputeOffsets(), because the rows themselves stay. Row offsets and section heights describe
 * the same layout, so both must keep using titleRowHeight() and dishRowHeight(). Rows and shown
 * dishes are indexes into m_menu, so the three have to change together.
 */
#include "menu_list_model.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

MenuListModel::MenuListModel(QObject* parent)
    : QAbstractListModel(parent) {
    // Gives the list its end row before a menu arrives, so m_rowTop is never empty when rowAt()
    // steps back from its end.
    rebuild();
}

void MenuListModel::setMenu(std::shared_ptr<const MenuData> menu) {
    m_menu = std::move(menu);
    rebuild();
}

void MenuListModel::setKeyword(const QString& keyword) {
    SearchText prepared = searchText(keyword);
    // Compares the prepared texts, so a keyword that prepares to the same search causes no reset.
    if (prepared == m_keyword)
        return;
    m_keyword = std::move(prepared);
    rebuild();
}

void MenuListModel::setListWidth(double width) {
    // qFuzzyCompare is relative and does not work against 0, the starting width; adding 1 to both
    // sides avoids that.
    if (qFuzzyCompare(width + 1, m_listWidth + 1))
        return;
    m_listWidth = width;
    // The offsets come before the signals, because listeners may read contentHeight or rowOffset()
    // at once.
    recomputeOffsets();
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {RowHeightRole});
    emit geometryChanged();
}

void MenuListModel::setEndMarkerHeight(double height) {
    if (qFuzzyCompare(height + 1, m_endMarkerHeight + 1))
        return;
    m_endMarkerHeight = height;
    recomputeOffsets();
    // Only the end marker, which is the last row, takes its height from this value.
    if (!m_rows.empty())
        emit dataChanged(index(rowCount() - 1), index(rowCount() - 1), {RowHeightRole});
    emit geometryChanged();
}

double MenuListModel::dishRowHeight() const {
    using G = MenuGeometry;
    // Padding counts once per column plus once at the far edge: with two columns, padding 10 and
    // width 330, a box gets (330 - 30) / 2 = 150. The clamp covers a width too small for the
    // padding, such as the initial 0.
    const double boxWidth =
        std::max(0.0, (m_listWidth - G::padding * (G::columns + 1)) / G::columns);
    return boxWidth / G::boxRatio + G::padding;
}

double MenuListModel::rowHeight(const Row& row) const {
    switch (row.kind) {
    case Title:
        return titleRowHeight();
    case Dishes:
        return dishRowHeight();
    case End:
        return m_endMarkerHeight;
    }
    return 0;
}

void MenuListModel::rebuild() {
    // Rows, shown dishes and offsets all change inside the reset, so a view asking again after
    // endResetModel() finds them consistent.
    beginResetModel();
    m_shown.clear();
    m_rows.clear();
    if (m_menu) {
        m_shown.resize(m_menu->sections.size());
        for (std::size_t s = 0; s < m_menu->sections.size(); ++s) {
            auto& shown = m_shown[s];
            for (int dish : m_menu->sections[s].dishes) {
                if (dishMatches(m_menu->dishes[static_cast<std::size_t>(dish)], m_keyword))
                    shown.push_back(dish);
            }
            // A section without matches gets no rows but keeps its empty entry in m_shown, which
            // must stay parallel to the menu's sections.
            if (shown.empty())
                continue;
            const int section = static_cast<int>(s);
            m_rows.push_back({Title, section, 0});
            // With two columns, five shown dishes give rows starting at 0, 2 and 4, the last
            // holding one dish.
            for (std::size_t first = 0; first < shown.size(); first += MenuGeometry::columns)
                m_rows.push_back({Dishes, section, static_cast<int>(first)});
        }
    }
    // Added even when nothing else is: nothingFound() takes a single row to mean that no dish
    // passed. Its section is -1, so it must not be used to index the sections.
    m_rows.push_back({End, -1, 0});
    recomputeOffsets();
    endResetModel();
    emit layoutRebuilt();
    emit geometryChanged();
}

void MenuListModel::recomputeOffsets() {
    // The extra last entry is the total height: rows of 50, 200 and 30 give 0, 50, 250 and 280.
    m_rowTop.resize(m_rows.size() + 1);
    double top = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        m_rowTop[r] = top;
        top += rowHeight(m_rows[r]);
    }
    m_rowTop[m_rows.size()] = top;
}

int MenuListModel::visibleSectionCount() const {
    return static_cast<int>(std::count_if(m_shown.begin(), m_shown.end(),
                                          [](const auto& shown) { return !shown.empty(); }));
}

std::vector<double> MenuListModel::sectionHeights() const {
    std::vector<double> heights;
    heights.reserve(m_shown.size() + 1);
    for (const auto& shown : m_shown) {
        // Rounds up as the row loop in rebuild() does: with two columns, five dishes make (5 + 1)
        // / 2 = 3 rows.
        const auto rows =
            static_cast<double>((shown.size() + MenuGeometry::columns - 1) / MenuGeometry::columns);
        heights.push_back(shown.empty() ? 0.0 : titleRowHeight() + rows * dishRowHeight());
    }
    heights.push_back(m_endMarkerHeight);
    return heights;
}

QStringList MenuListModel::sectionIds() const {
    QStringList ids;
    if (m_menu) {
        // Hidden sections are listed too, so that positions match those in sectionHeights().
        for (const MenuSection& section : m_menu->sections)
            ids << QString::number(section.id);
    }
    ids << QString::fromLatin1(endMarkerId);
    return ids;
}

QString MenuListModel::positionIdentifier(double offset) const {
    const auto found = positionIndex(sectionHeights(), offset);
    return found ? sectionIds().at(static_cast<qsizetype>(*found)) : QString();
}

double MenuListModel::jumpTarget(const QString& id, double viewportHeight) const {
    const qsizetype index = sectionIds().indexOf(id);
    if (index < 0)
        return -1;
    // When the content is shorter than the viewport the largest offset is 0, not a negative
    // number.
    return jumpOffset(sectionHeights(), static_cast<std::size_t>(index),
                      std::max(0.0, contentHeight() - viewportHeight));
}

double MenuListModel::rowOffset(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowTop.size())
        return 0;
    return m_rowTop[static_cast<std::size_t>(row)];
}

int MenuListModel::rowAt(double offset) const {
    // m_rowTop is sorted; the row is the last one starting at or before the offset.
    const auto end = m_rowTop.end() - 1;
    // The closing total is left out of the search, so an offset past the content still gives the
    // last row. With tops 0, 50 and 250, offset 50 finds 250 and steps back to row 1.
    auto it = std::upper_bound(m_rowTop.begin(), end, offset);
    const auto row = std::distance(m_rowTop.begin(), it) - 1;
    // A negative offset gives -1 before the clamp and so ends up at row 0.
    return static_cast<int>(std::clamp<std::ptrdiff_t>(row, 0, rowCount() - 1));
}

QVariantList MenuListModel::visibleSectionIds(double offset, double viewportHeight,
                                              double minFraction) const {
    QVariantList ids;
    const auto heights = sectionHeights();
    const QStringList names = sectionIds();
    double top = 0;
    // Stops before the end marker. Without a menu the marker is the only height, so the loop does
    // not run and m_menu is not touched.
    for (std::size_t i = 0; i + 1 < heights.size(); ++i) {
        if (top > offset + viewportHeight)
            break;
        // A hidden section has the fraction 0, which a minFraction above 0 filters out.
        if (visibleFraction(top, heights[i], offset, viewportHeight) >= minFraction)
            ids << m_menu->sections[i].id;
        top += heights[i];
    }
    return ids;
}

int MenuListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant MenuListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case KindRole:
        return row.kind;
    case RowHeightRole:
        return rowHeight(row);
    case SectionIdRole:
        // The end row is tested first because its section index is -1.
        return row.kind == End ? QVariant(QString::fromLatin1(endMarkerId))
                               : QVariant(QString::number(
                                     m_menu->sections[static_cast<std::size_t>(row.section)].id));
    case TitleRole: {
        if (row.kind != Title)
            return QString();
        const QString title =
            m_menu->sections[static_cast<std::size_t>(row.section)].title.trimmed();
        return title.isEmpty() ? QStringLiteral("Menu") : title;
    }
    case DishesRole: {
        QVariantList dishes;
        if (row.kind != Dishes)
            return dishes;
        const auto& shown = m_shown[static_cast<std::size_t>(row.section)];
        // The last row of a section may hold fewer dishes than there are columns.
        const auto last = std::min<std::size_t>(
            shown.size(), static_cast<std::size_t>(row.first + MenuGeometry::columns));
        for (auto i = static_cast<std::size_t>(row.first); i < last; ++i) {
            const MenuDish& dish = m_menu->dishes[static_cast<std::size_t>(shown[i])];
            dishes << QVariantMap{{QStringLiteral("id"), dish.id},
                                  {QStringLiteral("name"), dish.name},
                                  {QStringLiteral("image"), dish.image},
                                  {QStringLiteral("priceText"), dish.priceText}};
        }
        return dishes;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MenuListModel::roleNames() const {
    return {{KindRole, "kind"},
            {RowHeightRole, "rowHeight"},
            {SectionIdRole, "sectionId"},
            {TitleRole, "title"},
            {DishesRole, "dishes"}};
}
