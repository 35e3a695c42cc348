// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/DataTableModel.h"

#include <climits>

namespace tremvik {

namespace {

// Serves a DataTable to the text model, formatting a cell each time its text is requested.
std::vector<QString> Titles() {
    std::vector<QString> titles;
    for (const DataTableColumn& c : kDataTableColumns)
        titles.push_back(QString::fromLatin1(c.title));
    return titles;
}

}  // namespace

DataTableModel::DataTableModel(DataTable table, QObject* parent)
    : TextTableModel(Titles(), parent), m_table(std::move(table)) {}

// Qt counts rows as int, so a larger table is cut off at INT_MAX rows instead of turning negative.
int DataTableModel::RowCount() const {
    return m_table.nRows > INT_MAX ? INT_MAX : static_cast<int>(m_table.nRows);
}

QString DataTableModel::CellText(int nRow, int nColumn) const {
    char abText[kCellChars];
    const std::size_t n =
        FormatDataTableCell(m_table, static_cast<std::uint32_t>(nRow), nColumn, abText);
    // The returned length bounds the text, so no terminator is needed.
    return QString::fromLatin1(abText, static_cast<qsizetype>(n));
}

}  // namespace tremvik
