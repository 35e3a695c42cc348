// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/TextTableModel.h"

namespace tremvik {

TextTableModel::TextTableModel(std::vector<QString> titles, QObject* parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles)) {}

// The table is flat: a valid parent is a cell, and cells have no children. Without this check a
// view could take each cell for the parent of a whole table.
int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    // These checks keep the promise made to CellText that row and column lie within the table;
    // isValid already rules out negative ones.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    // CellText runs for the display role alone, so other queries build no text.
    if (role != Qt::DisplayRole)
        return {};
    return CellText(index.row(), index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return m_titles[static_cast<std::size_t>(section)];
}

}  // namespace tremvik
