// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>

#include <algorithm>
#include <initializer_list>
#include <vector>

class QAbstractItemModel;

namespace tremvik {

// The list of the header and data windows: rows of left-aligned texts in fixed-width columns,
// without column headers, the selection shown even when the window is not active. It asks
// the model only for the rows in sight and keeps nothing per row, so that a list of millions
// of rows costs no more than a short one. The selection is one run of rows: a click selects a
// row, Shift extends the run, the keys move as in any list; Ctrl+C copies the selected rows,
// tab-separated.
class InspectListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    InspectListView(std::initializer_list<int> columnWidths, QWidget* parent = nullptr);

    // The view does not own the model.
    void SetModel(QAbstractItemModel* pModel);
    QAbstractItemModel* Model() const { return m_pModel; }

    int RowCount() const;
    int ColumnWidth(int nColumn) const;
    int RowHeight() const { return m_nRowHeight; }
    // Current row (-1 without rows) and the selected run [first, last] (first > last: none).
    int CurrentRow() const { return m_nCurrent; }
    int SelectionFirst() const { return std::min(m_nAnchor, m_nCurrent); }
    int SelectionLast() const { return std::max(m_nAnchor, m_nCurrent); }
    bool HasSelection() const { return m_bSelection && m_nCurrent >= 0; }
    int TopRow() const;
    void SelectRow(int nRow, bool bExtend = false);
    void ScrollToRow(int nRow);
    // The selected rows' texts, one line each, cells separated by tabs.
    QString SelectedRowsText() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    void UpdateScrollBars();
    int VisibleRows() const;
    int RowAt(int y) const;

    QAbstractItemModel* m_pModel = nullptr;
    std::vector<int> m_columnWidths;
    int m_nRowHeight = 0;
    int m_nCurrent = -1;
    int m_nAnchor = -1;
    bool m_bSelection = false;
};

}  // namespace tremvik
