// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/inspect/HeaderRows.h"
#include "ui/inspect/TextTableModel.h"

namespace tremvik {

// The header view's rows as a two-column model.
class HeaderRowsModel : public TextTableModel {
    Q_OBJECT
public:
    explicit HeaderRowsModel(std::vector<HeaderRow> rows, QObject* parent = nullptr);

private:
    int RowCount() const override;
    QString CellText(int nRow, int nColumn) const override;

    std::vector<HeaderRow> m_rows;
};

}  // namespace tremvik
