// SPDX-License-Identifier: GPL-3.0-or-later
// The "Header" and "Data" windows on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include "core/shell/CommandIds.h"
#include "ui/inspect/DataWindow.h"
#include "ui/inspect/HeaderWindow.h"
#include "ui/inspect/InspectListView.h"
#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

namespace {

// Reads the text through the model, so it also works for rows that are scrolled out of sight.
QString Cell(const InspectListView* pList, int nRow, int nColumn) {
    return pList->Model()->index(nRow, nColumn).data().toString();
}

TEST(HeaderWindow, ListsTheRowsInTwoColumns) {
    HeaderWindow dlg({{"station code", ": ST1  "}, {"BLOCKETTE 1000", ""}});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Header");
    const InspectListView* pList = dlg.List();
    EXPECT_EQ(pList->Model()->rowCount(), 2);
    EXPECT_EQ(pList->Model()->columnCount(), 2);
    EXPECT_EQ(pList->Model()->headerData(0, Qt::Horizontal).toString(), "Field");
    EXPECT_EQ(pList->Model()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(pList->ColumnWidth(0), 150);
    EXPECT_EQ(pList->ColumnWidth(1), 200);
    EXPECT_EQ(Cell(pList, 0, 0), "station code");
    // The colon and the trailing blanks belong to the value and must come through untrimmed.
    EXPECT_EQ(Cell(pList, 0, 1), ": ST1  ");
    EXPECT_EQ(Cell(pList, 1, 1), "");
}

TEST(HeaderWindow, TextBytesAreShownOneCharacterEach) {
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, B11 would be read as one value.
    HeaderWindow dlg(std::vector<HeaderRow>{{"Latitude",
                                             ": 45\xB1"
                                             "1"}});
    EXPECT_EQ(Cell(dlg.List(), 0, 1), QString::fromUtf8(": 45\u00B11"));
}

// Fills three channels with values that can be worked out from the row: row i holds -i, i and i,
// so row 5 reads -5, 5, 5. The negative channel lets the tests check the sign, and the cast to a
// signed type comes before the multiplication to keep it.
DataTable BigTable(std::uint32_t nRows) {
    DataTable t;
    t.mode = DataTableMode::Decimal;
    t.nRows = nRows;
    t.nChannels = 3;
    for (std::size_t c = 0; c < 3; ++c) {
        t.values[c].resize(nRows);
        for (std::uint32_t i = 0; i < nRows; ++i)
            t.values[c][i] = static_cast<std::int32_t>(i) * (c == 0 ? -1 : 1);
    }
    return t;
}

TEST(DataWindow, OpensThirtyMinutesAtOneThousandSamplesPerSecond) {
    // 30 minutes of 60 seconds at 1000 samples a second make 1800000 rows.
    DataWindow dlg(BigTable(1800000));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), "Data");
    InspectListView* pList = dlg.List();
    EXPECT_EQ(pList->Model()->rowCount(), 1800000);
    // One column for the sample number and one for each of the three channels.
    EXPECT_EQ(pList->Model()->columnCount(), 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(pList->ColumnWidth(c), 100);
    EXPECT_EQ(pList->Model()->headerData(1, Qt::Horizontal).toString(), "1 ADC");
    EXPECT_EQ(pList->Model()->headerData(3, Qt::Horizontal).toString(), "3 ADC");
    // Sample numbers are padded to five digits and grow beyond that, as 1799999 shows below.
    // Decimal values fill eight characters, the minus sign included: -0000005 and 01799999.
    EXPECT_EQ(Cell(pList, 5, 0), "00005");
    EXPECT_EQ(Cell(pList, 5, 1), "-0000005");
    EXPECT_EQ(Cell(pList, 1799999, 0), "1799999");
    EXPECT_EQ(Cell(pList, 1799999, 3), "01799999");

    // The list moves as any list does; the selection is copied as tab-separated rows.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pList->CurrentRow(), 1799999);
    // The division drops a row that is partly visible, so the last row must fit in full at the
    // bottom.
    EXPECT_EQ(pList->TopRow() + pList->viewport()->height() / pList->RowHeight(), 1800000)
        << "the last row is in sight";
    // The selection grows upwards from row 1799999 to 1799998, yet the text lists the rows in
    // table order.
    QTest::keyClick(pList, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(pList->SelectedRowsText(),
              "1799998\t-1799998\t01799998\t01799998\n1799999\t-1799999\t01799999\t01799999\n");
    QTest::keyClick(pList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), pList->SelectedRowsText());
    QTest::keyClick(pList, Qt::Key_Home);
    EXPECT_EQ(pList->CurrentRow(), 0);
    EXPECT_EQ(pList->TopRow(), 0);
    QTest::keyClick(pList, Qt::Key_PageDown);
    // The length of a page depends on the height of the window, so only a lower bound is checked.
    EXPECT_GT(pList->CurrentRow(), 10);
    // Moving without Shift leaves a single row selected.
    EXPECT_EQ(pList->SelectionFirst(), pList->SelectionLast());
}

TEST(DataWindow, ClickSelectsShiftClickExtends) {
    DataWindow dlg(BigTable(500));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    InspectListView* pList = dlg.List();
    const int h = pList->RowHeight();
    // Rows start at the top of the viewport, so 2 * h + h / 2 is the middle of row 2.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(50, 2 * h + h / 2));
    EXPECT_EQ(pList->CurrentRow(), 2);
    // The second click lands in another column, but the selection still covers whole rows, from
    // the plain click at row 2 to row 5.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(250, 5 * h + h / 2));
    EXPECT_EQ(pList->SelectionFirst(), 2);
    EXPECT_EQ(pList->SelectionLast(), 5);
    // A plain click drops the range and leaves just the row it hits.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, QPoint(50, h / 2));
    EXPECT_EQ(pList->SelectionFirst(), 0);
    EXPECT_EQ(pList->SelectionLast(), 0);
    EXPECT_EQ(pList->SelectedRowsText(), "00000\t00000000\t00000000\t00000000\n");
}

TEST(DataWindow, HexadecimalAndMissingChannels) {
    DataTable t = BigTable(3);
    t.mode = DataTableMode::Hexadecimal;
    // All three value vectors stay filled, so the blank cell in column 2 comes from the channel
    // count and not from missing data.
    t.nChannels = 1;
    t.nFirst = 100;
    DataWindow dlg(std::move(t));
    // The numbering starts at nFirst: 100 + 2 gives 102.
    EXPECT_EQ(Cell(dlg.List(), 2, 0), "00102");
    // Row 2 of the first channel holds -2, shown as its 32-bit two's complement.
    EXPECT_EQ(Cell(dlg.List(), 2, 1), "FFFFFFFE");
    EXPECT_EQ(Cell(dlg.List(), 2, 2), "");
}

class MainWindowInspect : public testing::Test {
protected:
    MainWindow dlg;
    MainWindowInspect() {
        // The recording is put together by hand in the state, without loading a file.
        // bRecordingLoaded is left alone here, so a test can first run the commands as they behave
        // before a load. The value 255 in every sample makes the first hexadecimal cell 000000FF.
        TremvikState& s = dlg.State();
        s.Recording().nSamples = 4;
        s.Recording().nChannels = 3;
        for (auto& w : s.buffers.working) {
            w.Allocate(8);
            std::fill(w.begin(), w.end(), 255);
        }
        s.nFileKind = FileKind::MiniSeed;
        s.headers.miniSeed[0].station = "ST1  ";
    }
    template <typename T>
    int Windows() const {
        // The opened windows are direct children of the main window, so deeper widgets need not be
        // searched.
        return static_cast<int>(dlg.findChildren<T*>(QString(), Qt::FindDirectChildrenOnly).size());
    }
};

TEST_F(MainWindowInspect, EveryCommandOpensAFurtherWindow) {
    dlg.RunCommand(Cmd::Header);
    dlg.RunCommand(Cmd::DataTableDec);
    EXPECT_EQ(Windows<HeaderWindow>(), 0) << "nothing before the first load";
    EXPECT_EQ(Windows<DataWindow>(), 0);

    dlg.State().bRecordingLoaded = true;
    dlg.RunCommand(Cmd::Header);
    dlg.RunCommand(Cmd::HeaderTool);
    dlg.RunCommand(Cmd::DataTableHex);
    // The sample changes between the two commands: the first table must go on showing 255, while
    // the one opened next shows -5.
    dlg.State().buffers.working[0][0] = -5;
    dlg.RunCommand(Cmd::DataTableDec);
    EXPECT_EQ(Windows<HeaderWindow>(), 2);
    const auto tables = dlg.findChildren<DataWindow*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(tables.size(), 2);
    // Each table stays as it was opened.
    EXPECT_EQ(Cell(tables[0]->List(), 0, 1), "000000FF");
    EXPECT_EQ(Cell(tables[1]->List(), 0, 1), "-0000005");
    for (auto* p : tables) EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";

    // Closing a window destroys it.
    tables[0]->close();
    // A deferred delete is only posted by close(), so it is delivered here by hand before the
    // windows are counted again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows<DataWindow>(), 1);
}

}  // namespace
