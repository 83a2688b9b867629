/*
 * Hands a view the ordered lines, one whole line per row under a single role, and rebuilds the
 * rows only when the new lines differ from those held.
 */
#include "ordered_lines_model.h"

void OrderedLinesModel::setLines(std::vector<ProductCheckoutModel> lines) {
    if (lines == m_lines)
        return;
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int OrderedLinesModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant OrderedLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != LineRole)
        return {};
    return rec::variant(m_lines[static_cast<size_t>(index.row())]);
}

QHash<int, QByteArray> OrderedLinesModel::roleNames() const {
    return {{LineRole, "line"}};
}
