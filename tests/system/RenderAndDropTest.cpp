// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <string>

#include "core/loading/SetUpFullInterface.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLineOptions.h"
#include "support/MainWindowTestAccess.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"
#include "support/Pr2FileBuilder.h"
#include "support/ScopedSettingsFile.h"
#include "ui/formats/MiniSeedOpenDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowEvents.h"
#include "ui/mainwindow/RenderToFile.h"

using namespace tremvik;

namespace {

// Drives the main window without a user and judges it by what comes out: return codes, pixels of
// the written picture and the window's state. The render tests fill a CommandLineOptions, pass it
// to RenderMainWindowToFile and load the picture back from outPath, so the return code and a
// non-null image are checked before pixels are compared. The drop tests hand files to a MainWindow
// and read its State() straight after, so opening has to be finished when the call returns. Tests
// that write files do so in a TempFolder of their own.
const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";

// Counts pure yellow pixels over the full width, from row nTop up to but not including nBottom.
// The match is exact, so a blended or slightly different yellow counts as background.
int WaveformPixels(const QImage& image, int nTop, int nBottom) {
    int n = 0;
    for (int y = nTop; y < nBottom; ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 255, 0);
    return n;
}

// Leaves screen and zoom unset, so a picture made from these options has the program's default
// size.
CommandLineOptions RenderOptions(const std::string& out, const std::string& file) {
    CommandLineOptions o;
    o.form = RunForm::Render;
    o.outPath = out;
    o.files = {file};
    return o;
}

TEST(RenderToFile, WritesTheWholeWindowWithTheTraces) {
    TempFolder dir;
    CommandLineOptions o = RenderOptions(dir.File("window.png"), kSample);
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    QImage image(QString::fromStdString(o.outPath));
    ASSERT_FALSE(image.isNull());
    // No screen was given, so this is the default size.
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    // Trace pixels in each third of the picture's middle part.
    const int nThird = (image.height() - 150) / 3;
    // At height 1024 a third is (1024 - 150) / 3 = 291 rows, so the bands start at rows 80, 371
    // and 662 and the last ends before row 953. A failure prints the band's index.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(WaveformPixels(image, 80 + i * nThird, 80 + (i + 1) * nThird), 500) << i;

    // The same options and path are used again, so the new size also shows that the earlier
    // picture was replaced.
    o.screen = ScreenSize{1920, 1080};
    o.zoom = "normal";
    o.nYZoom = 2;
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    EXPECT_EQ(QImage(QString::fromStdString(o.outPath)).size(), QSize(1920, 1080));
}

// The picture is the same whatever View > Spectrogram and its settings were left at: the
// traces alone, or with --spectrogram-under the trace in each strip's upper half over a
// spectrogram of 256-sample segments.
TEST(RenderToFile, TheSpectrogramComesOnlyFromTheOptions) {
    TempFolder dir;
    // Renders once under its own settings object and returns the picture. It uses EXPECT because
    // ASSERT cannot return from a lambda that yields a value; a picture that was not written comes
    // back null.
    auto render = [&](const char* szName, bool bUnder, bool bRemembered) {
        ScopedSettingsFile settings;
        if (bRemembered) {
            SettingsPaths reg;
            // These values contradict both expected pictures: spectrogram on, not under the trace,
            // 1024-sample segments. If any of them reached the renderer, the comparisons below
            // could show it.
            reg.WriteNumber(RegKey::View, "Spectrogram", 1);
            reg.WriteNumber(RegKey::View, "SpectrogramUnder", 0);
            reg.WriteNumber(RegKey::View, "SpectrogramSegment", 1024);
            reg.WriteNumber(RegKey::View, "SpectrogramLog", 1);
        }
        CommandLineOptions o = RenderOptions(dir.File(szName), kSample);
        // One flag sets both options, so the two pictures compared are no spectrogram at all and a
        // spectrogram under the trace.
        o.bSpectrogram = o.bSpectrogramUnder = bUnder;
        EXPECT_EQ(RenderMainWindowToFile(o), 0) << szName;
        return QImage(QString::fromStdString(o.outPath));
    };
    const QImage plain = render("plain.png", false, false);
    const QImage under = render("under.png", true, false);
    // Two null images compare equal, so without these checks the comparisons below could pass with
    // nothing drawn.
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(under.isNull());
    EXPECT_EQ(render("plain-remembered.png", false, true), plain);
    EXPECT_EQ(render("under-remembered.png", true, true), under);
    // Guards against an option that does nothing, which would satisfy both equalities above.
    EXPECT_NE(under, plain);
    // Trace pixels in the upper half of each strip only.
    const int nThird = (under.height() - 150) / 3;
    // With 291-row strips, strip 0 needs yellow in rows 80 to 214 and none in 235 to 360. The rows
    // around the middle and at the foot are skipped, so the exact borders do not matter.
    for (int i = 0; i < 3; ++i) {
        const int nTop = 80 + i * nThird;
        EXPECT_GT(WaveformPixels(under, nTop, nTop + nThird / 2 - 10), 500) << i;
        EXPECT_EQ(WaveformPixels(under, nTop + nThird / 2 + 10, nTop + nThird - 10), 0) << i;
    }
}

TEST(RenderToFile, TheCompanionsPositionsShowTheirPicks) {
    TempFolder dir;
    CommandLineOptions o;
    o.form = RunForm::Render;
    o.outPath = dir.File("picks.png");
    // 16 samples a column on the default 1280-pixel screen: P at column 250, S at 300.
    o.companionArgs = {"dat", "0", kSample, "", "0", "1", "4000", "IPU0", "4800", "ESD2", "-1"};
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    const QImage picks(QString::fromStdString(o.outPath));
    ASSERT_FALSE(picks.isNull());

    // The same command line with every position -1 and every code empty gives the plain view to
    // compare with.
    o.companionArgs = {"dat", "0", kSample, "", "0", "1", "-1", "", "-1", "", "-1"};
    o.outPath = dir.File("none.png");
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    const QImage none(QString::fromStdString(o.outPath));
    ASSERT_FALSE(none.isNull());
    // Above the traces each pick's line crosses the plot where the plain view is background.
    const int y = 100;
    // The first check finds the pick's line at 4000 / 16 = 250 and 4800 / 16 = 300. The second
    // shows that the plain view has nothing special in that column, so the difference comes from
    // the pick.
    for (int x : {250, 300}) {
        EXPECT_NE(picks.pixel(x, y), none.pixel(x, y)) << x;
        EXPECT_EQ(none.pixel(x, y), none.pixel(x + 20, y)) << x;
    }

    o.companionArgs = {"dat", "0", dir.File("none.r01"), "", "0", "1", "4000"};
    EXPECT_NE(RenderMainWindowToFile(o), 0) << "an unreadable companion file renders nothing";
}

// Covers content that is no recording, an input that does not exist and an output folder that does
// not exist. Only a non-zero result is required, not a particular code.
TEST(RenderToFile, ARefusedFileFails) {
    TempFolder dir;
    const std::string bad = dir.Write("bad.r01", std::vector<std::uint8_t>(600, 'x'));
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("out.png"), bad)), 0);
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("out.png"), dir.File("none.r01"))), 0);
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("no/such/dir.png"), kSample)), 0);
}

TEST(DropFile, OpensTheDroppedFile) {
    MainWindow dlg;
    dlg.State().nScreenWidth = 1280;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kSample))});
    auto* pEvents = dlg.findChild<MainWindowEvents*>();
    ASSERT_NE(pEvents, nullptr);
    // The refusals come first and on the same window, so the later success also shows that a
    // refused drop does not block the next one.
    EXPECT_FALSE(pEvents->DropFile(nullptr));
    QMimeData none;
    none.setText(QStringLiteral("not a file"));
    EXPECT_FALSE(pEvents->DropFile(&none));
    EXPECT_TRUE(pEvents->DropFile(&data));
    EXPECT_TRUE(dlg.State().bRecordingLoaded);
    EXPECT_TRUE(dlg.State().bFullInterface);
    EXPECT_GT(dlg.State().Recording().nSamples, 0u);
    EXPECT_EQ(dlg.State().Recording().path, kSample);
    EXPECT_EQ(dlg.menuBar()->actions().size(), 6);
}

// A MiniSEED file of three channels, a PR2 file and an ASCII file, each opened the three ways
// a person opens files in the real window: dropped on it, File > Open..., and the import
// command of its kind. The kind follows from the content every time.
TEST(DropFile, EveryWayOpensEveryKindByItsContent) {
    TempFolder dir;
    std::vector<std::uint8_t> seed;
    // Each channel contributes 800 samples, and the channels are joined one after another in the
    // order HHE, HHN, HHZ.
    for (const char* szChannel : {"HHE", "HHN", "HHZ"}) {
        MiniSeedRecordFields s;
        s.channel = szChannel;
        s.bBigEndian = true;
        s.nByteOrder = 1;
        const auto part = MakeMiniSeedChannel(s, 800, 10);
        seed.insert(seed.end(), part.begin(), part.end());
    }
    // One line per sample: its index, a tab and a value running 0 to 89, so index 91 gives the
    // value 1.
    std::string text;
    for (int i = 0; i < 60000; ++i)
        text += std::to_string(i) + "\t" + std::to_string(i % 90) + " \n";
    struct Row {
        const char* name;
        std::string path;
        std::uint8_t nKind;
        std::uint32_t nSamples;
        int nImport;
    };
    // PR2 and ASCII share one import command but must end with different kinds, which only the
    // content can decide. The files are written once, while the table is built, and each is then
    // opened three times.
    const Row rows[] = {
        {.name = "MiniSEED",
         .path = dir.Write("day.mseed", seed),
         .nKind = FileKind::MiniSeed,
         .nSamples = 800,
         .nImport = Cmd::ImportMiniSeed},
        {.name = "PR2",
         .path = dir.Write("rec.m01", MakePr2(3, 12 * 300)),
         .nKind = FileKind::EarthData,
         .nSamples = 300,
         .nImport = Cmd::ImportEarthData},
        {.name = "ASCII",
         .path = dir.Write("ST1_050314_103000.txt",
                           std::vector<std::uint8_t>(text.begin(), text.end())),
         .nKind = FileKind::Ascii,
         .nSamples = 60000,
         .nImport = Cmd::ImportEarthData},
    };
    for (const Row& row : rows)
        for (const char* szWay : {"drop", "open", "import"}) {
            SCOPED_TRACE(std::string(row.name) + " by " + szWay);
            // A new window for each combination, so a recording left by an earlier way cannot make
            // a later one pass.
            MainWindow dlg;
            dlg.State().nScreenWidth = 1280;
            SetUpFullInterface(dlg.State(), dlg);
            const QString path = QString::fromStdString(row.path);
            // Answers the file chooser with the row's path, so the commands run without a user.
            // The callbacks refer to path and are valid only within this pass of the loop.
            MainWindowTestAccess::SetChooseFile(dlg, [&] { return path; });
            MainWindowTestAccess::SetDriveMiniSeedDialog(dlg, [&](MiniSeedOpenDialog& d) {
                d.chooseFile = [&] { return path; };
                // Browse has to come first: it puts the path into the dialog, which Open then
                // uses.
                QTest::mouseClick(d.BrowseButton(0), Qt::LeftButton);
                QTest::mouseClick(d.OpenButton(), Qt::LeftButton);
            });
            const std::string way = szWay;
            if (way == "drop") {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                ASSERT_TRUE(dlg.findChild<MainWindowEvents*>()->DropFile(&data));
            } else {
                dlg.RunCommand(way == "open" ? Cmd::Open : row.nImport);
            }
            const TremvikState& state = dlg.State();
            ASSERT_TRUE(state.bRecordingLoaded);
            EXPECT_EQ(state.nFileKind, row.nKind);
            EXPECT_EQ(state.Recording().nSamples, row.nSamples);
            if (row.nKind == FileKind::MiniSeed) {
                // HHE comes first in the file, yet channel 0 must be HHZ, so the channels are not
                // simply kept in file order.
                EXPECT_EQ(state.Recording().aChannelCode[0], "XX.ST1.00.HHZ");
            }
        }
}

}  // namespace
