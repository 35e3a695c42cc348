// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/loading/SetUpFullInterface.h"
#include "core/shell/CommandIds.h"
#include "support/MainWindowTestAccess.h"
#include "support/ViewFixture.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The menu bar as lines "Popup/Item=id", "Popup/-" for separators, popups as "Popup/Sub>".
void Flatten(const QList<QAction*>& actions, const std::string& prefix,
             std::vector<std::string>& out) {
    // Walks the actions in menu order and goes down into popups, so the result can be compared
    // with one flat list, order included.
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            out.push_back(prefix + "-");
        } else if (a->menu()) {
            // The popup's own line comes before those of its items, and its text plus "/" becomes
            // their prefix: "File/" and then "File/Import/" for the items of Import.
            out.push_back(prefix + a->text().toStdString() + ">");
            Flatten(a->menu()->actions(), prefix + a->text().toStdString() + "/", out);
        } else {
            // The command id is kept in the action's data; an action without one would give "=0"
            // and so show up in the comparison.
            out.push_back(prefix + a->text().toStdString() + "=" +
                          std::to_string(a->data().toInt()));
        }
    }
}

// Top-level popups get an empty prefix, so they appear as "File>" with no leading slash.
std::vector<std::string> MenuLines(QMenuBar* pBar) {
    std::vector<std::string> out;
    Flatten(pBar->actions(), "", out);
    return out;
}

// Items the menus grey whatever handlers exist.
const std::set<int> kAlwaysGrey = {Cmd::HelpContents};

// Every item is enabled exactly when its command has a handler, except the items greyed by
// the menu itself; popups and the items in `extraGrey` are checked separately.
void ExpectEnabledByHandlers(MainWindow& dlg, const QList<QAction*>& actions,
                             const std::set<int>& extraGrey) {
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // A popup carries no command of its own, so only its items are checked, at whatever depth
        // they lie.
        if (a->menu()) {
            ExpectEnabledByHandlers(dlg, a->menu()->actions(), extraGrey);
            continue;
        }
        const int nId = a->data().toInt();
        // Three conditions must hold for an enabled item: a handler is registered, the menu does
        // not grey it for good, and the caller has not named it as grey in the present state.
        const bool bExpected = MainWindowTestAccess::Commands(dlg).Has(nId) &&
                               !kAlwaysGrey.count(nId) && !extraGrey.count(nId);
        EXPECT_EQ(a->isEnabled(), bExpected) << a->text().toStdString() << " " << nId;
    }
}

// The window before any full set-up: a short menu, with no tool bar, status panes or scroll bar on
// view.
TEST(MainFrame, InitialMenu) {
    MainWindow dlg;
    const std::vector<std::string> expected = {
        "File>",
        "File/Open...=32771",
        "File/Open Archive...=33110",
        "File/Import>",
        "File/Import/MiniSeed=32955",
        "File/Import/EarthData=32956",
        "File/Import/Ascii=32965",
        "File/Exit=32775",
        "Settings>",
        "Settings/Colour...=32809",
        "Settings/User Text...=32855",
        "Help>",
        "Help/Contents=32782",
        "Help/Keys and Mouse=33121",
        "Help/-",
        "Help/About=32783",
    };
    EXPECT_EQ(MenuLines(dlg.menuBar()), expected);
    const QList<QAction*> top = dlg.menuBar()->actions();
    // Index 2 is the third entry of File, after Open... and Open Archive..., so this line depends
    // on the order checked just above.
    QAction* pImport = top[0]->menu()->actions()[2];
    EXPECT_FALSE(pImport->isEnabled());
    for (QAction* a : pImport->menu()->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // The Import items were found grey just above, so they are passed as exceptions here whether
    // or not they have handlers.
    ExpectEnabledByHandlers(dlg, top,
                            {Cmd::ImportMiniSeed, Cmd::ImportEarthData, Cmd::ImportAscii});

    EXPECT_EQ(MainWindowTestAccess::ToolBar(dlg), nullptr);
    // isHidden is used because the window itself is never shown: isVisible would be false for each
    // child, even one that is meant to appear with the window.
    EXPECT_TRUE(MainWindowTestAccess::StatusPanes(dlg)->isHidden());
    EXPECT_TRUE(dlg.ScrollBar()->isHidden());
}

// Starts each test with the full interface already set up, but with no recording loaded. The
// screen width is given first, and the status bar test later works out the part edges from that
// same number. The window is not shown.
class FullInterfaceTest : public ::testing::Test {
protected:
    MainWindow dlg;
    FullInterfaceTest() {
        dlg.State().nScreenWidth = 1280;
        SetUpFullInterface(dlg.State(), dlg);
    }
};

TEST_F(FullInterfaceTest, FullMenu) {
    // Captions are compared to the last character, so the runs of spaces before the key names in
    // the zoom items count. Ascii, present in the initial Import popup, is absent here. Four
    // filter presets share one caption but have different ids, which the id check below allows.
    const std::vector<std::string> expected = {
        "File>",
        "File/Open...=32771",
        "File/Open Archive...=33110",
        "File/Append...=32916",
        "File/Import>",
        "File/Import/MiniSeed=32955",
        "File/Import/EarthData=32956",
        "File/Load Station Responses...=33137",
        "File/-",
        "File/Load Picks...=33149",
        "File/Save Picks...=32990",
        "File/Export Image...=33111",
        "File/Figure Style>",
        "File/Figure Style/Screen=33112",
        "File/Figure Style/Print=33113",
        "File/-",
        "File/Exit=32775",
        "Edit>",
        "Edit/Undo=32991",
        "Edit/Redo=32992",
        "Edit/-",
        "Edit/Select...=32949",
        "Edit/DeSelect=32950",
        "View>",
        "View/Header=32777",
        "View/Data Table>",
        "View/Data Table/HEX=32795",
        "View/Data Table/DEC=32796",
        "View/-",
        "View/X Zoom In               +=32804",
        "View/X Zoom Out            -=32805",
        "View/Y Zoom In            PgUp=32799",
        "View/Y Zoom Out         PgDwn=32800",
        "View/-",
        "View/Zoom Area=32880",
        "View/Zoom All=32897",
        "View/Zoom Normal=32898",
        "View/-",
        "View/Data Trace=32935",
        "View/Amplitude>",
        "View/Amplitude/Counts=32962",
        "View/Amplitude/Voltage=32964",
        "View/Units>",
        "View/Units/Counts=33131",
        "View/Units/Velocity=33132",
        "View/Units/Displacement=33133",
        "View/Units/Acceleration=33134",
        "View/Units/Wood-Anderson=33135",
        "View/Units/-",
        "View/Units/Response Settings...=33136",
        "View/-",
        "View/Time Axis=33101",
        "View/Scale Channels Separately=33102",
        "View/Spectrogram=33240",
        "View/Spectrogram Log Frequency=33241",
        "View/Spectrogram Settings...=33242",
        "View/-",
        "View/Scroll>",
        "View/Scroll/Line Left=33103",
        "View/Scroll/Line Right=33104",
        "View/Scroll/Page Left=33105",
        "View/Scroll/Page Right=33106",
        "View/Scroll/To Start=33107",
        "View/Scroll/To End=33108",
        "View/Go To Time...=33109",
        "Tools>",
        "Tools/Insert P=32861",
        "Tools/Insert S=32860",
        "Tools/Insert Coda=32901",
        "Tools/Snap Picks to Onset=33141",
        "Tools/-",
        "Tools/New Event=33142",
        "Tools/Delete Event=33143",
        "Tools/Events...=33144",
        "Tools/Detect Events...=33145",
        "Tools/Next Trigger=33146",
        "Tools/Previous Trigger=33147",
        "Tools/Accept Trigger=33148",
        "Tools/-",
        "Tools/Remove P=32979",
        "Tools/Remove S=32978",
        "Tools/Remove Coda=32977",
        "Tools/Remove All=32862",
        "Tools/-",
        "Tools/Estimate...=32879",
        "Tools/-",
        "Tools/Normal=32933",
        "Tools/Filter=32934",
        "Tools/Filter Presets>",
        "Tools/Filter Presets/FIR 0.5–8 Hz, 129 taps, Hamming=33231",
        "Tools/Filter Presets/BP 1–10 Hz, order 4, zero-phase=33232",
        "Tools/Filter Presets/BP 2–8 Hz, order 4, zero-phase=33233",
        "Tools/Filter Presets/BP 5–20 Hz, order 4, zero-phase=33234",
        "Tools/Filter Presets/HP 1 Hz, order 4, zero-phase=33235",
        "Tools/Filter Presets/LP 10 Hz, order 4, zero-phase=33236",
        "Tools/Filter Presets/FIR 0.5–8 Hz, 129 taps, Hamming=33237",
        "Tools/Filter Presets/FIR 0.5–8 Hz, 129 taps, Hamming=33238",
        "Tools/Filter Presets/FIR 0.5–8 Hz, 129 taps, Hamming=33239",
        "Tools/Spectrum=32938",
        "Settings>",
        "Settings/Colour...=32809",
        "Settings/User Text...=32855",
        "Settings/Filter...=32922",
        "Settings/Channel Sensitivity...=33138",
        "Help>",
        "Help/Contents=32782",
        "Help/Keys and Mouse=33121",
        "Help/-",
        "Help/About=32783",
    };
    EXPECT_EQ(MenuLines(dlg.menuBar()), expected);
    // One command per id: two items of different captions on one id would run each other.
    std::map<std::string, std::string> captionOfId;
    // Only lines with an id take part; popups and separators contain no "=" and are passed over.
    for (const std::string& line : expected) {
        // The last "=" separates the id, so "File/Open...=32771" gives the caption "File/Open..."
        // and the id "32771".
        const std::size_t nAt = line.rfind('=');
        if (nAt == std::string::npos)
            continue;
        // emplace leaves an existing entry alone. When bNew is false, the iterator points to the
        // caption that took the id first, and the check passes only if both captions are the same.
        const auto [it, bNew] = captionOfId.emplace(line.substr(nAt + 1), line.substr(0, nAt));
        EXPECT_TRUE(bNew || it->second == line.substr(0, nAt))
            << line << " shares its id with " << it->second;
    }
    // No pick is placed: the Remove items and Save Picks are greyed, and there is nothing to
    // undo or redo; no recording is loaded, so there are no events to make, load or go through.
    const std::set<int> greyed = {Cmd::RemoveP,         Cmd::RemoveS,       Cmd::RemoveCoda,
                                  Cmd::RemoveAll,       Cmd::Undo,          Cmd::Redo,
                                  Cmd::SavePicks,       Cmd::NewEvent,      Cmd::DeleteEvent,
                                  Cmd::EventsList,      Cmd::DetectEvents,  Cmd::NextTrigger,
                                  Cmd::PreviousTrigger, Cmd::AcceptTrigger, Cmd::LoadPicks};
    ExpectEnabledByHandlers(dlg, dlg.menuBar()->actions(), greyed);
    // ActionsFor looks the actions up by command id rather than through the menu tree, so the grey
    // state is confirmed by a second route.
    for (int nId : greyed)
        for (QAction* a : dlg.ActionsFor(nId)) EXPECT_FALSE(a->isEnabled()) << nId;
    for (QAction* a : dlg.ActionsFor(Cmd::DataTrace)) EXPECT_FALSE(a->isChecked());
    // The view's own commands are wired.
    for (int nId : {Cmd::TimeZoomOut, Cmd::TimeZoomIn, Cmd::YZoomIn, Cmd::YZoomOut, Cmd::ZoomArea,
                    Cmd::ZoomAll, Cmd::ZoomNormal})
        EXPECT_TRUE(MainWindowTestAccess::Commands(dlg).Has(nId)) << nId;
}

// Checks the buttons in order, with their ids, tips, icons and enabled state. The ids are not
// those of the menu items: Open is 32842 here and 32771 in the File menu, so each button needs a
// handler under its own id.
TEST_F(FullInterfaceTest, ToolBarButtonsAndTips) {
    ASSERT_NE(MainWindowTestAccess::ToolBar(dlg), nullptr);
    // The tip of the second zoom button begins with the Greek capital chi, U+03A7, which looks
    // like a Latin X but does not compare equal to it.
    const QString chi(QChar(0x03A7));
    // An id of 0 marks a separator. Trailing spaces in the tips are part of the comparison, as in
    // "X Zoom Out " against "Y Zoom Out".
    const std::vector<std::pair<int, QString>> expected = {
        {32842, "Open"},
        {32918, "Append"},
        {0, ""},
        {32784, "Header"},
        {0, ""},
        {32835, "X Zoom Out "},
        {32834, chi + " Zoom In "},
        {32836, "Y Zoom In "},
        {32837, "Y Zoom Out"},
        {0, ""},
        {32877, "Zoom Area"},
        {32896, "Zoom All"},
        {32895, "Zoom Normal"},
        {32867, "Insert P"},
        {32868, "Insert S"},
        {32875, "Insert Coda"},
        {32849, "Remove All"},
        {32882, "Estimate"},
        {0, ""},
        {32921, "Filter On"},
        {32952, "Filter Off"},
        {0, ""},
        {32951, "Select"},
        {32953, "DeSelect"},
        {32943, "Spectrum"},
    };
    const QList<QAction*> actions = MainWindowTestAccess::ToolBar(dlg)->actions();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        QAction* a = actions[static_cast<qsizetype>(i)];
        if (expected[i].first == 0) {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->data().toInt(), expected[i].first);
        EXPECT_EQ(a->toolTip(), expected[i].second);
        // actualSize may return less than was asked for but not more, so this fails for an icon
        // that has only smaller pictures.
        EXPECT_EQ(a->icon().actualSize(QSize(32, 32)), QSize(32, 32));
        // Unlike the menu check, this one has no exceptions: a button is enabled exactly when its
        // id has a handler.
        EXPECT_EQ(a->isEnabled(), MainWindowTestAccess::Commands(dlg).Has(expected[i].first));
    }
    EXPECT_EQ(MainWindowTestAccess::ToolBar(dlg)->iconSize(), QSize(32, 32));
}

TEST_F(FullInterfaceTest, StatusBarPartsAndTexts) {
    MainStatusBar* pBar = MainWindowTestAccess::StatusPanes(dlg);
    // Both were hidden in the initial window; the full set-up is what brings them out.
    EXPECT_FALSE(pBar->isHidden());
    EXPECT_FALSE(dlg.ScrollBar()->isHidden());
    // The parts cover the bar's width, each starting where the one before ends; the first four
    // keep their edges, the readout takes the room of a nine-digit sample number.
    std::array<int, 8> aRight =
        MainStatusBar::PartRights(dlg.State().nScreenWidth, pBar->Pane(4)->geometry().width());
    // The computed edges end at the screen width. If the bar is wider than that, the last part is
    // expected to stretch to the bar's end.
    aRight[7] = std::max(aRight[7], pBar->width());
    int nLeft = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The edge is taken as left plus width because QRect::right() gives one pixel less.
        const QRect rc = pBar->Pane(i)->geometry();
        EXPECT_EQ(rc.left(), nLeft);
        EXPECT_EQ(rc.left() + rc.width(), aRight[i]);
        nLeft = aRight[i];
    }
    // The fixed edges in kPaneRight hold only at this width, so the width is confirmed before they
    // are compared.
    ASSERT_EQ(dlg.State().nScreenWidth, 1280);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(aRight[i], MainStatusBar::kPaneRight[i]) << i;
    // After the loop nLeft holds the right edge of the last part, so this proves that no strip of
    // the bar is left uncovered.
    EXPECT_GE(nLeft, pBar->width());
    dlg.SetStatusText(4, " x = 999999999");
    // The pane must use the bar's font size, since the text below is measured with the bar's font.
    EXPECT_EQ(pBar->Pane(4)->font().pixelSize(), pBar->font().pixelSize());
    EXPECT_EQ(pBar->Pane(4)->font().pointSizeF(), pBar->font().pointSizeF());
    const QFontMetrics metrics(pBar->font());
    // Half the width of an "x" is the indent a framed QLabel adds by default; without it a text
    // could measure as fitting and still be cut.
    EXPECT_LE(metrics.horizontalAdvance(pBar->Pane(4)->text()) +
                  metrics.horizontalAdvance(QLatin1Char('x')) / 2,
              pBar->Pane(4)->contentsRect().width());
    // The leading space belongs to the text and must come through unchanged.
    dlg.SetStatusText(1, " NORMAL");
    dlg.SetStatusText(5, " P = 10:00:02.500");
    EXPECT_EQ(pBar->Pane(1)->text(), QStringLiteral(" NORMAL"));
    EXPECT_EQ(pBar->Pane(5)->text(), QStringLiteral(" P = 10:00:02.500"));
}

// Whether a part shows its text whole: the text's advance in the part's own font within the
// label's contents, less the indent of a framed label.
bool ShowsWhole(const QLabel& label) {
    // Measures with the label's own font, so the result holds even if a part is given a font
    // different from the bar's.
    const QFontMetrics metrics(label.font());
    const int nIndent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return metrics.horizontalAdvance(label.text()) <= label.contentsRect().width() - nIndent;
}

// Checks that nothing is cut off at 1280 pixels, first for the prompts that commands write into
// part 0, then for long readouts and pick times written straight into parts 4 to 6.
TEST_F(FullInterfaceTest, PromptsSampleNumbersAndPickTimesShowWhole) {
    TremvikState& state = dlg.State();
    LoadSamples(state, dlg, {ZigZag(5000, 300)});
    MainStatusBar* pBar = MainWindowTestAccess::StatusPanes(dlg);
    for (int nId : {Cmd::InsertP, Cmd::InsertS, Cmd::InsertCoda, Cmd::ZoomArea, Cmd::Select}) {
        dlg.RunCommand(nId);
        EXPECT_TRUE(ShowsWhole(*pBar->Pane(0))) << pBar->Pane(0)->text().toStdString();
    }
    // Select ran last in the loop, so Insert P is run again to bring its prompt back. Checking the
    // ending shows that a real prompt was measured, as an empty part would also count as shown
    // whole.
    dlg.RunCommand(Cmd::InsertP);
    EXPECT_TRUE(pBar->Pane(0)->text().endsWith(QStringLiteral("P wave...")));
    // The texts are set directly, since the 5000 samples loaded above could never produce such
    // numbers. The ten-digit values go beyond the nine digits the readout reserves room for and
    // must still fit.
    const struct {
        int nPane;
        const char* text;
    } texts[] = {{4, " x = 1024000"},
                 {4, " x = 2147483647"},
                 {4, " x = 9999999999"},
                 {5, " P = 23:59:59.999"},
                 {6, " S = 23:59:59.999"}};
    for (const auto& t : texts) {
        dlg.SetStatusText(t.nPane, t.text);
        EXPECT_TRUE(ShowsWhole(*pBar->Pane(t.nPane))) << t.text;
    }
    // The edges stay where they are.
    EXPECT_GE(pBar->Pane(4)->geometry().right() + 1, 681);
    EXPECT_EQ(pBar->Pane(0)->geometry().right() + 1, 400);
}

// The edges scale with the bar's width; 1280 pixels keep the old edges but for the readout's
// room, and the last part always runs to the bar's end.
TEST(StatusBarParts, EdgesScaleWithTheWidthAndFillIt) {
    struct Case {
        int nWidth, nReadout;
        std::array<int, 8> aRight;
    };
    // The rows add up part widths that are scaled from the 1280 layout and rounded one by one. At
    // 1600 the scale is 1.25, so widths 400, 60, 61 and 85 become 500, 75, 76 and 106, which puts
    // the edges at 500, 575, 651 and 757. The readout gets the larger of its scaled 75 and the
    // room asked for: 94 rather than 90 at 1600, but 110 rather than 47 at 800.
    const Case cases[] = {
        {1280, 75, {400, 460, 521, 606, 681, 791, 901, 1280}},
        {1280, 110, {400, 460, 521, 606, 716, 826, 936, 1280}},
        {1600, 90, {500, 575, 651, 757, 851, 989, 1127, 1600}},
        {2560, 110, {800, 920, 1042, 1212, 1362, 1582, 1802, 2560}},
        {800, 110, {250, 288, 326, 379, 489, 558, 627, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainStatusBar::PartRights(c.nWidth, c.nReadout), c.aRight) << c.nWidth;
}

// Setting up again must reuse what is there. The pointers show that neither bar was replaced, and
// the count of six, File to Help, shows that no menus were added a second time.
TEST_F(FullInterfaceTest, SecondSetUpKeepsTheBars) {
    QToolBar* pToolBar = MainWindowTestAccess::ToolBar(dlg);
    QMenuBar* pMenu = dlg.menuBar();
    SetUpFullInterface(dlg.State(), dlg);
    EXPECT_EQ(MainWindowTestAccess::ToolBar(dlg), pToolBar);
    EXPECT_EQ(dlg.menuBar(), pMenu);
    EXPECT_EQ(dlg.menuBar()->actions().size(), 6);
}

TEST_F(FullInterfaceTest, KeysZoomWhileARecordingIsLoaded) {
    TremvikState& state = dlg.State();
    // With 180000 samples, 256 is the first power of two that fits them into 1280 columns: 180000
    // / 128 is about 1406 columns, 180000 / 256 about 703.
    LoadSamples(state, dlg, {ZigZag(180000, 2000), ZigZag(180000, 100), ZigZag(180000, 10)});
    ASSERT_EQ(state.view.nDecimation, 256);

    // Each key press changes its zoom by a factor of two, and the opposite key brings back the
    // exact earlier value.
    QTest::keyClick(&dlg, Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(state.view.dYZoom, 2.0);
    QTest::keyClick(&dlg, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(state.view.dYZoom, 1.0);
    // The keypad and main keyboard variants are mixed on purpose of coverage: 256 goes to 128 and
    // 64 with keypad "+" and "=", then back up with the two minus keys.
    QTest::keyClick(&dlg, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(state.view.nDecimation, 128);  // "+" shows fewer samples per column
    QTest::keyClick(&dlg, Qt::Key_Equal);
    EXPECT_EQ(state.view.nDecimation, 64);
    QTest::keyClick(&dlg, Qt::Key_Minus);
    EXPECT_EQ(state.view.nDecimation, 128);
    QTest::keyClick(&dlg, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(state.view.nDecimation, 256);

    // A copy, not a reference, because it has to keep the values from before the key press. A is a
    // key with no zoom bound to it.
    const ViewState before = state.view;
    QTest::keyClick(&dlg, Qt::Key_A);
    EXPECT_EQ(state.view.nDecimation, before.nDecimation);
    EXPECT_EQ(state.view.dYZoom, before.dYZoom);
    EXPECT_EQ(state.view.nScrollPos, before.nScrollPos);
}

// Drives the view through the scroll bar and checks after each step that the scroll position and
// the bar's value agree.
TEST_F(FullInterfaceTest, ScrollBarMovesTheView) {
    TremvikState& state = dlg.State();
    LoadSamples(state, dlg, {ZigZag(180000, 2000)});
    // The limits below count on one sample per column, which is why the maximum is the sample
    // count less the client width.
    ZoomNormal(state, dlg);
    QScrollBar* pBar = dlg.ScrollBar();
    // The last sample in the last column of the window.
    EXPECT_EQ(pBar->maximum(), 180000 - state.view.rcClient.right);
    // A single step moves 10 samples and a page moves 1280, so the position goes from 0 to 10 and
    // then to 1290.
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(state.view.nScrollPos, 10);
    EXPECT_EQ(pBar->value(), 10);
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(state.view.nScrollPos, 1290);
    EXPECT_EQ(pBar->value(), 1290);
    // Both values must stay at 1290: if only the view refused the jump, the thumb would sit at the
    // end while the plot still showed the old place.
    pBar->triggerAction(QAbstractSlider::SliderToMaximum);  // not a step the program knows
    EXPECT_EQ(state.view.nScrollPos, 1290);
    EXPECT_EQ(pBar->value(), 1290);
    pBar->setSliderPosition(5000);  // dragging the thumb
    EXPECT_EQ(state.view.nScrollPos, 5000);
    // One page back from the dragged position: 5000 - 1280 = 3720.
    pBar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(state.view.nScrollPos, 3720);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter sits on a widget this object does not own. In the test below the counter is
    // declared after the window and is therefore destroyed before it.
    explicit PaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override {
        // The comparison adds 1 for a paint event and 0 for any other.
        n += pEvent->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being counted.
        return false;
    }
};

TEST(MainFrameKeys, AnyKeyRepaintsThePlotOnceARecordingIsLoaded) {
    MainWindow dlg;
    TremvikState& state = dlg.State();
    // The window has to be on screen, because a hidden widget receives no paint events and the
    // count would stay at 0 in both halves of the test.
    ASSERT_TRUE(ShowWithFullInterface(dlg));
    PaintCounter paints(dlg.Plot());

    QTest::keyClick(&dlg, Qt::Key_A);  // no recording yet: nothing happens
    // Repaints requested with update() wait in the event queue, so they must be processed before
    // the count is read.
    QApplication::processEvents();
    EXPECT_EQ(paints.n, 0);

    LoadSamples(state, dlg, {ZigZag(5000, 300)});
    QApplication::processEvents();
    // Loading repaints the plot too. Those events are handled first and the count is cleared, so
    // what follows comes from the key.
    paints.n = 0;
    QTest::keyClick(&dlg, Qt::Key_A);
    QApplication::processEvents();
    // At least one, since a single repaint may reach the widget as several paint events.
    EXPECT_GE(paints.n, 1);
}

// Zoom keys on a fresh window must leave the view at its starting values: 0.0 for the Y zoom, 1
// for the magnification and 0 for the decimation. Doubling or halving from there without a
// recording would have no meaning.
TEST(MainFrameKeys, NothingBeforeARecording) {
    MainWindow dlg;
    QTest::keyClick(&dlg, Qt::Key_PageUp);
    QTest::keyClick(&dlg, Qt::Key_Plus);
    EXPECT_EQ(dlg.State().view.dYZoom, 0.0);
    EXPECT_EQ(dlg.State().view.nMagnification, 1);
    EXPECT_EQ(dlg.State().view.nDecimation, 0);
}

}  // namespace
