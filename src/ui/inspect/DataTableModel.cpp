// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/DataTableModel.h"

#include <climits>

namespace tremvik {

DataTableModel::DataTableModel(DataTable table, QObject* parent)
    : QAbstractTableModel(parent), m_table(std::move(table)) {}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_table.nRows > INT_MAX ? INT_MAX : static_cast<int>(m_table.nRows);
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kDataTableColumns.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    char abText[kCellChars];
    const std::size_t n = FormatDataTableCell(m_table, static_cast<std::uint32_t>(index.row()),
                                              index.column(), abText);
    return QString::fromLatin1(abText, static_cast<qsizetype>(n));
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return QString::fromLatin1(kDataTableColumns[static_cast<std::size_t>(section)].title);
}

}  // namespace tremvik
