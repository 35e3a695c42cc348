/*
 * Sets up a read-only table that selects whole rows and copies them as text. The constructor only
 * stores the column widths; setModel applies them, and a copy key press goes through
 * SelectedRowsText to the clipboard.
 */
#include "inspect/InspectListView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

InspectListView::InspectListView(std::initializer_list<int> columnWidths, QWidget* parent)
    : QTableView(parent), m_columnWidths(columnWidths) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Rows of one height: the view then never measures the rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette p = palette();
    // Gives the inactive window the active selection colours, so the selected rows look the same
    // after the focus has moved elsewhere.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
}

void InspectListView::setModel(QAbstractItemModel* pModel) {
    // The base call comes first: before it the view has no columns of this model whose width could
    // be set.
    QTableView::setModel(pModel);
    for (std::size_t c = 0; c < m_columnWidths.size(); ++c)
        setColumnWidth(static_cast<int>(c), m_columnWidths[c]);
}

QString InspectListView::SelectedRowsText() const {
    if (!model() || !selectionModel())
        return {};
    QModelIndexList rows = selectionModel()->selectedRows();
    // The selection model does not promise rows in table order, so they are sorted to be copied
    // from top to bottom.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows) {
        for (int c = 0; c < model()->columnCount(); ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += model()->index(row.row(), c).data().toString();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void InspectListView::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedRowsText());
        // Returns without the base class, whose own copy handling would replace the text with that
        // of the current cell.
        return;
    }
    QTableView::keyPressEvent(pEvent);
}
