// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/HeaderRowsModel.h"

namespace tremvik {

namespace {

// The header texts are bytes of the file: shown as Latin-1, one character per byte.
QString FromBytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HeaderRowsModel::HeaderRowsModel(std::vector<HeaderRow> rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)) {}

int HeaderRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int HeaderRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kHeaderColumns.size());
}

QVariant HeaderRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const HeaderRow& row = m_rows[static_cast<std::size_t>(index.row())];
    return FromBytes(index.column() == 0 ? row.strField : row.strValue);
}

QVariant HeaderRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    return QString::fromLatin1(kHeaderColumns[static_cast<std::size_t>(section)].title);
}

}  // namespace tremvik
