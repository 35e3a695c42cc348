// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "core/inspect/HeaderRows.h"

namespace tremvik {

// The header view's rows as a two-column model.
class HeaderRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HeaderRowsModel(std::vector<HeaderRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<HeaderRow> m_rows;
};

}  // namespace tremvik
