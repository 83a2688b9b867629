#pragma once

// The category rail: one line per category without sub-categories, an expandable group per
// category with sub-categories and, inside an expanded group, one line per sub-category.
// Every change of the selected section rebuilds it: only the group holding that section stays
// expanded, and the view goes back to its top.

#include "base/models/category_model.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

class MenuRailModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The menu screen's state holder owns the rail")

public:
    enum Role { KindRole = Qt::UserRole + 1, ItemIdRole, TitleRole, SelectedRole, ExpandedRole };
    enum LineKind { Category, Group, SubCategory };
    Q_ENUM(LineKind)

    explicit MenuRailModel(QObject* parent = nullptr);

    void setCategories(std::vector<CategoryModel> categories, std::optional<int> selectedId);
    void setSelectedId(std::optional<int> selectedId);

    // Expands a collapsed group and yields the identifier of its first sub-category (the section
    // to show); collapses an expanded one and yields -1.
    Q_INVOKABLE int toggleGroup(int categoryId);
    // The rail line showing this sub-category, -1 when none is shown.
    Q_INVOKABLE int rowOfSubCategory(int id) const;
    // The first of these section identifiers that has a sub-category line on the rail; -1 if none.
    Q_INVOKABLE int firstShownSubCategoryRow(const QVariantList& sectionIds) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // The rail was built afresh; the view goes back to its top.
    void rebuilt();

private:
    struct Line {
        LineKind kind = Category;
        int category = 0; // index into m_categories
        int sub = -1;     // index into the category's children
    };

    std::vector<Line> linesFor(const QSet<int>& expanded) const;
    // The groups holding the selected section.
    QSet<int> expandedForSelection() const;
    // Opens or closes a group whose sub-category lines start (or would start) at firstChildRow.
    void setGroupOpen(const CategoryModel& category, int firstChildRow, bool open);
    void rebuild();

    std::vector<CategoryModel> m_categories;
    std::optional<int> m_selectedId;
    QSet<int> m_expanded; // ids of the expanded groups
    std::vector<Line> m_lines;
};
