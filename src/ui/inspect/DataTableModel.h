// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include "core/inspect/DataTable.h"

namespace tremvik {

// The data table as a four-column model whose cell texts are made only when a view asks for
// them, so that a table of millions of rows opens at once.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataTableModel(DataTable table, QObject* parent = nullptr);

    const DataTable& Table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    DataTable m_table;
};

}  // namespace tremvik
