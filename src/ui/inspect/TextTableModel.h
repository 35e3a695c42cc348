// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace tremvik {

// A read-only table of left-aligned texts under fixed column titles; a cell's text is made
// only when a view asks for it.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const final;
    int columnCount(const QModelIndex& parent = {}) const final;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const final;

protected:
    TextTableModel(std::vector<QString> titles, QObject* parent);

    virtual int RowCount() const = 0;
    // nRow and nColumn lie within the table.
    virtual QString CellText(int nRow, int nColumn) const = 0;

private:
    std::vector<QString> m_titles;
};

}  // namespace tremvik
