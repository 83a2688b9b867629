/*
 * Keeps the rail as a flat list of lines derived from the categories and the set of expanded
 * groups. New categories replace everything under a model reset. A new selection or a toggled
 * group goes through setGroupOpen() instead, which reports only the rows that come or go. Lines
 * hold indexes into m_categories, so that vector may only change together with the lines. Toggling
 * leaves the selection alone, so a group opened by hand stays open until the selection next
 * changes.
 */
#include "menu_rail_model.h"

MenuRailModel::MenuRailModel(QObject* parent)
    : QAbstractListModel(parent) {}

void MenuRailModel::setCategories(std::vector<CategoryModel> categories,
                                  std::optional<int> selectedId) {
    m_categories = std::move(categories);
    m_selectedId = selectedId;
    rebuild();
}

void MenuRailModel::setSelectedId(std::optional<int> selectedId) {
    // Selecting the same section again leaves groups toggled by hand as they are.
    if (selectedId == m_selectedId)
        return;
    m_selectedId = selectedId;
    // Built afresh as on a reset, but told to the view as the groups that close and open and
    // the lines that change: it keeps the lines it has instead of making every one again,
    // which a fling through the sections asks for at each new section.
    const QSet<int> expanded = expandedForSelection();
    // Holds the row just after the current category's own line. Say group A with three children
    // closes and group B with two opens: A removes rows 1 to 3 and row stays 1, then B sits at row
    // 1 and inserts rows 2 and 3.
    int row = 0;
    for (const CategoryModel& category : m_categories) {
        ++row;
        if (!category.hasChildren())
            continue;
        if (m_expanded.contains(category.id) != expanded.contains(category.id))
            setGroupOpen(category, row, expanded.contains(category.id));
        // Read after setGroupOpen(), so children are counted only if their lines are in the list
        // now.
        if (m_expanded.contains(category.id))
            row += static_cast<int>(category.children->size());
    }
    // Sent once the rows have settled, and for the whole rail, because both the old and the new
    // selected line change.
    if (!m_lines.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole, ExpandedRole});
    emit rebuilt();
}

void MenuRailModel::rebuild() {
    beginResetModel();
    // The expanded set comes first, since the lines are built from it.
    m_expanded = expandedForSelection();
    m_lines = linesFor(m_expanded);
    endResetModel();
    emit rebuilt();
}

QSet<int> MenuRailModel::expandedForSelection() const {
    QSet<int> expanded;
    for (const CategoryModel& category : m_categories) {
        if (!category.hasChildren() || !m_selectedId)
            continue;
        for (const SubCategoryModel& sub : *category.children) {
            // The search goes on after a match, so if the id appears under several categories,
            // each of those groups expands.
            if (sub.id == *m_selectedId)
                expanded.insert(category.id);
        }
    }
    return expanded;
}

void MenuRailModel::setGroupOpen(const CategoryModel& category, int firstChildRow, bool open) {
    // Qt expects an inclusive range: three children starting at row 2 are rows 2 to 4. Without
    // children the range would be invalid, so both callers check hasChildren() first.
    const int last = firstChildRow + static_cast<int>(category.children->size()) - 1;
    if (open) {
        // Qt must hear of the change before m_lines is replaced, and the matching end call must
        // follow it.
        beginInsertRows({}, firstChildRow, last);
        m_expanded.insert(category.id);
    } else {
        beginRemoveRows({}, firstChildRow, last);
        m_expanded.remove(category.id);
    }
    m_lines = linesFor(m_expanded);
    if (open)
        endInsertRows();
    else
        endRemoveRows();
}

std::vector<MenuRailModel::Line> MenuRailModel::linesFor(const QSet<int>& expanded) const {
    std::vector<Line> lines;
    for (std::size_t c = 0; c < m_categories.size(); ++c) {
        const CategoryModel& category = m_categories[c];
        const int ci = static_cast<int>(c);
        if (!category.hasChildren()) {
            lines.push_back({Category, ci, -1});
            continue;
        }
        // The group's own line is there whether it is open or closed; only its children depend on
        // the expanded set.
        lines.push_back({Group, ci, -1});
        if (expanded.contains(category.id)) {
            for (std::size_t s = 0; s < category.children->size(); ++s)
                lines.push_back({SubCategory, ci, static_cast<int>(s)});
        }
    }
    return lines;
}

int MenuRailModel::toggleGroup(int categoryId) {
    const auto category = std::find_if(m_categories.begin(), m_categories.end(),
                                       [&](const CategoryModel& c) { return c.id == categoryId; });
    // An unknown or childless category gives -1, the same answer as collapsing a group.
    if (category == m_categories.end() || !category->hasChildren())
        return -1;
    const auto group = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.kind == Group &&
               m_categories[static_cast<std::size_t>(line.category)].id == categoryId;
    });
    // The group line is found because linesFor() writes one for every category with children, open
    // or not.
    const int groupRow = static_cast<int>(std::distance(m_lines.begin(), group));
    const bool open = !m_expanded.contains(categoryId);
    setGroupOpen(*category, groupRow + 1, open);
    // The group's own row is neither inserted nor removed, so its changed flag has to be reported
    // separately.
    emit dataChanged(index(groupRow), index(groupRow), {ExpandedRole});
    return open ? category->children->front().id : -1;
}

int MenuRailModel::rowOfSubCategory(int id) const {
    for (std::size_t row = 0; row < m_lines.size(); ++row) {
        const Line& line = m_lines[row];
        // Children of a collapsed group have no line, so their ids yield -1 even though the
        // category holds them.
        if (line.kind == SubCategory && (*m_categories[static_cast<std::size_t>(line.category)]
                                              .children)[static_cast<std::size_t>(line.sub)]
                                                .id == id)
            return static_cast<int>(row);
    }
    return -1;
}

int MenuRailModel::firstShownSubCategoryRow(const QVariantList& sectionIds) const {
    // The order of sectionIds decides, not the order of the rail; ids without a sub-category line
    // are passed over.
    for (const QVariant& id : sectionIds) {
        const int row = rowOfSubCategory(id.toInt());
        if (row >= 0)
            return row;
    }
    return -1;
}

int MenuRailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant MenuRailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Line& line = m_lines[static_cast<std::size_t>(index.row())];
    const CategoryModel& category = m_categories[static_cast<std::size_t>(line.category)];
    const SubCategoryModel* sub = line.kind == SubCategory
                                      ? &(*category.children)[static_cast<std::size_t>(line.sub)]
                                      : nullptr;
    const int id = sub ? sub->id : category.id;
    switch (role) {
    case KindRole:
        return line.kind;
    case ItemIdRole:
        return id;
    case TitleRole:
        return sub ? sub->title.trimmed() : category.title;
    case SelectedRole:
        // A group is never marked selected, even if its id equals the selected one. With no
        // selection the comparison is false for every line.
        return line.kind != Group && m_selectedId == id;
    case ExpandedRole:
        return line.kind == Group && m_expanded.contains(category.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> MenuRailModel::roleNames() const {
    return {{KindRole, "kind"},
            {ItemIdRole, "itemId"},
            {TitleRole, "title"},
            {SelectedRole, "selected"},
            {ExpandedRole, "expanded"}};
}
