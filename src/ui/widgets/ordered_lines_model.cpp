#include "ordered_lines_model.h"

void OrderedLinesModel::setLines(std::vector<ProductCheckoutModel> lines) {
    if (lines == m_lines)
        return;
    // Marks for cancellation change lines in place: the list keeps its scroll position.
    if (lines.size() == m_lines.size()) {
        for (size_t row = 0; row < lines.size(); ++row) {
            if (lines[row] == m_lines[row])
                continue;
            m_lines[row] = lines[row];
            const QModelIndex at = index(int(row));
            emit dataChanged(at, at, {LineRole});
        }
        return;
    }
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int OrderedLinesModel::rowCount(const QModelIndex& parent) const {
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
