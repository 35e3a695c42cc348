// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inspect/DataTable.h"
#include "ui/inspect/TextTableModel.h"

namespace tremvik {

// The data table as a four-column model whose cell texts are made only when a view asks for
// them, so that a table of millions of rows opens at once.
class DataTableModel : public TextTableModel {
    Q_OBJECT
public:
    explicit DataTableModel(DataTable table, QObject* parent = nullptr);

    const DataTable& Table() const { return m_table; }

private:
    int RowCount() const override;
    QString CellText(int nRow, int nColumn) const override;

    DataTable m_table;
};

}  // namespace tremvik
