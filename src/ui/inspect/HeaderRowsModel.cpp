// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/HeaderRowsModel.h"

namespace tremvik {

namespace {

// The header texts are bytes of the file: shown as Latin-1, one character per byte.
QString FromBytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<QString> Titles() {
    std::vector<QString> titles;
    for (const HeaderColumn& c : kHeaderColumns) titles.push_back(QString::fromLatin1(c.title));
    return titles;
}

}  // namespace

HeaderRowsModel::HeaderRowsModel(std::vector<HeaderRow> rows, QObject* parent)
    : TextTableModel(Titles(), parent), m_rows(std::move(rows)) {}

int HeaderRowsModel::RowCount() const {
    return static_cast<int>(m_rows.size());
}

QString HeaderRowsModel::CellText(int nRow, int nColumn) const {
    const HeaderRow& row = m_rows[static_cast<std::size_t>(nRow)];
    return FromBytes(nColumn == 0 ? row.strField : row.strValue);
}

}  // namespace tremvik
