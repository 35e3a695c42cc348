#pragma once

#include <QTableView>

#include <initializer_list>
#include <vector>

// The list of the header and data windows: rows of left-aligned texts in fixed-width columns,
// without column headers, the selection shown even when the window is not active. Ctrl+C
// copies the selected rows, tab-separated.
class InspectListView : public QTableView {
    Q_OBJECT
public:
    InspectListView(std::initializer_list<int> columnWidths, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* pModel) override;
    // The selected rows' texts, one line each, cells separated by tabs.
    QString SelectedRowsText() const;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    std::vector<int> m_columnWidths;
};
