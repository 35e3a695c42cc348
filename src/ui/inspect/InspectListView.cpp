// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/inspect/InspectListView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace tremvik {

namespace {

constexpr int kTextPadding = 4;  // pixels left of a cell's text

}  // namespace

InspectListView::InspectListView(std::initializer_list<int> columnWidths, QWidget* parent)
    : QAbstractScrollArea(parent), m_columnWidths(columnWidths) {
    // All rows share this one height, so a row's y follows from its number by multiplication, and
    // its number from y by division.
    m_nRowHeight = fontMetrics().height() + 4;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);     // in rows
    horizontalScrollBar()->setSingleStep(20);  // in pixels
    UpdateScrollBars();
}

// The view connects to none of the model's signals, so a model whose rows change calls for another
// SetModel.
void InspectListView::SetModel(QAbstractItemModel* pModel) {
    m_pModel = pModel;
    // Row 0 becomes current but not selected: HasSelection stays false until SelectRow runs, and
    // an empty or null model gives -1.
    m_nCurrent = RowCount() > 0 ? 0 : -1;
    m_nAnchor = m_nCurrent;
    m_bSelection = false;
    UpdateScrollBars();
    viewport()->update();
}

int InspectListView::RowCount() const {
    return m_pModel ? m_pModel->rowCount() : 0;
}

int InspectListView::ColumnWidth(int nColumn) const {
    if (nColumn < 0 || nColumn >= static_cast<int>(m_columnWidths.size()))
        return 0;
    return m_columnWidths[static_cast<std::size_t>(nColumn)];
}

int InspectListView::VisibleRows() const {
    // Only whole rows count: a height of 100 with rows of 18 gives 5. The outer max keeps paging
    // and scrolling moving by at least one row in a very low viewport; the inner one prevents a
    // division by zero.
    return std::max(1, viewport()->height() / std::max(m_nRowHeight, 1));
}

int InspectListView::TopRow() const {
    return verticalScrollBar()->value();
}

// The vertical scroll bar counts rows, so the top row is added to the whole row heights above y:
// with top row 10 and height 18, y = 40 gives row 12. Below the last row the result is -1. Callers
// handle a negative y themselves, since the division would round it towards the top row.
int InspectListView::RowAt(int y) const {
    const int nRow = TopRow() + y / std::max(m_nRowHeight, 1);
    return nRow < RowCount() ? nRow : -1;
}

// The vertical range ends where the last row is the last whole one in view: 100 rows with 20
// visible scroll from 0 to 80. The horizontal range is in pixels and is 0 when all columns fit.
// Both depend on the row count and the viewport size, so SetModel and resizeEvent call this.
void InspectListView::UpdateScrollBars() {
    const int nVisible = VisibleRows();
    verticalScrollBar()->setPageStep(nVisible);
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - nVisible));
    const int nWidth = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0);
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, nWidth - viewport()->width()));
}

void InspectListView::resizeEvent(QResizeEvent* pEvent) {
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollBars();
}

// Scrolls no further than needed. A row above the view becomes the top row, a row below it becomes
// the last whole row, and a row already in view moves nothing. With top row 10 and 20 visible, row
// 35 sets the top to 16, which shows 16 to 35.
void InspectListView::ScrollToRow(int nRow) {
    const int nTop = TopRow();
    const int nVisible = VisibleRows();
    if (nRow < nTop)
        verticalScrollBar()->setValue(nRow);
    else if (nRow >= nTop + nVisible)
        verticalScrollBar()->setValue(nRow - nVisible + 1);
}

void InspectListView::SelectRow(int nRow, bool bExtend) {
    const int nRows = RowCount();
    if (nRows == 0)
        return;
    // Out-of-range rows are clamped, so the key handler can step or page past either end without
    // checking.
    nRow = std::clamp(nRow, 0, nRows - 1);
    // The anchor is the fixed end of the run and the current row the moving one. SelectRow(5)
    // followed by SelectRow(2, true) selects 2 to 5. Extending with nothing selected starts a new
    // run at the row itself.
    if (!bExtend || !m_bSelection)
        m_nAnchor = nRow;
    m_nCurrent = nRow;
    m_bSelection = true;
    ScrollToRow(nRow);
    viewport()->update();
}

// Goes through the model's columns, not the painted ones, so a column without a width is copied
// too. Each row ends with a newline, the last one included; without a selection the text is empty.
QString InspectListView::SelectedRowsText() const {
    QString text;
    if (!HasSelection() || !m_pModel)
        return text;
    const int nColumns = m_pModel->columnCount();
    for (int r = SelectionFirst(); r <= SelectionLast(); ++r) {
        for (int c = 0; c < nColumns; ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += m_pModel->index(r, c).data().toString();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void InspectListView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (!m_pModel)
        return;
    const QPalette& pal = palette();
    // A column is painted only if the model has it and a width was given for it, so neither index
    // runs past its end.
    const int nColumns =
        std::min<int>(m_pModel->columnCount(), static_cast<int>(m_columnWidths.size()));
    const int nLeft = -horizontalScrollBar()->value();
    const int nTop = TopRow();
    // Goes one row beyond the whole rows in view, to fill the partly visible strip at the bottom:
    // top row 10 with 20 visible paints 10 to 30. Without rows this is -1 and the loop does not
    // run.
    const int nLast = std::min(RowCount() - 1, nTop + VisibleRows());
    const int nWidth = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0);
    for (int r = nTop; r <= nLast; ++r) {
        const int y = (r - nTop) * m_nRowHeight;
        // The selection keeps its active colours when the window is not active.
        const bool bSelected = HasSelection() && r >= SelectionFirst() && r <= SelectionLast();
        if (bSelected)
            painter.fillRect(nLeft, y, nWidth, m_nRowHeight,
                             pal.color(QPalette::Active, QPalette::Highlight));
        painter.setPen(
            pal.color(QPalette::Active, bSelected ? QPalette::HighlightedText : QPalette::Text));
        int x = nLeft;
        for (int c = 0; c < nColumns; ++c) {
            const int w = m_columnWidths[static_cast<std::size_t>(c)];
            const QString text = m_pModel->index(r, c).data().toString();
            painter.drawText(QRect(x + kTextPadding, y, w - kTextPadding, m_nRowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += w;
        }
        // The dotted frame marks the current row even when nothing is selected. drawRect with a
        // one-pixel pen covers one pixel more than the size it is given, hence the - 1 in both
        // directions.
        if (r == m_nCurrent && hasFocus()) {
            painter.setPen(QPen(pal.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine));
            painter.drawRect(nLeft, y, nWidth - 1, m_nRowHeight - 1);
        }
    }
}

void InspectListView::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedRowsText());
        return;
    }
    const bool bExtend = pEvent->modifiers() & Qt::ShiftModifier;
    const int nPage = VisibleRows();
    // Without rows the current row is -1; it counts as 0 here, and SelectRow then returns without
    // doing anything.
    const int nFrom = std::max(m_nCurrent, 0);
    switch (pEvent->key()) {
        case Qt::Key_Up:
            SelectRow(nFrom - 1, bExtend);
            return;
        case Qt::Key_Down:
            // With nothing selected yet, the first Down takes the current row itself, so a newly
            // filled list starts at row 0 and not at row 1.
            SelectRow(m_bSelection ? nFrom + 1 : nFrom, bExtend);
            return;
        case Qt::Key_PageUp:
            SelectRow(nFrom - nPage, bExtend);
            return;
        case Qt::Key_PageDown:
            SelectRow(nFrom + nPage, bExtend);
            return;
        case Qt::Key_Home:
            SelectRow(0, bExtend);
            return;
        case Qt::Key_End:
            SelectRow(RowCount() - 1, bExtend);
            return;
        case Qt::Key_Left:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        default:
            // Keys not handled here go to the base class, which leaves those it does not use to
            // the parent, so Esc can still close a surrounding dialog.
            QAbstractScrollArea::keyPressEvent(pEvent);
    }
}

void InspectListView::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(pEvent);
    const int nRow = RowAt(pEvent->position().toPoint().y());
    // A click below the last row leaves the selection as it is.
    if (nRow >= 0)
        SelectRow(nRow, pEvent->modifiers() & Qt::ShiftModifier);
}

void InspectListView::mouseMoveEvent(QMouseEvent* pEvent) {
    // In a move event button() is always NoButton; the held buttons are in buttons().
    if (!(pEvent->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(pEvent);
    // Outside the viewport the target is the row just above the top row or just after the last
    // whole one, so ScrollToRow moves the view by one row for each move event.
    const int y = pEvent->position().toPoint().y();
    // Dragging past the edges scrolls on.
    const int nRow = y < 0                       ? TopRow() - 1
                     : y >= viewport()->height() ? TopRow() + VisibleRows()
                                                 : RowAt(y);
    // Above the viewport with the top row at 0 the target is -1, which is taken as row 0. A -1
    // from RowAt means the empty space below the rows and changes nothing.
    if (nRow >= 0 || y < 0)
        SelectRow(std::max(nRow, 0), true);
}

}  // namespace tremvik
