#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include <string>

#include "core/workflow/CommandLineOptions.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/CTremvikDlg.h"
#include "ui/mainwindow/MainWindowEvents.h"
#include "ui/mainwindow/RenderToFile.h"

using namespace tremvik;

namespace {

const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";

int WaveformPixels(const QImage& image, int nTop, int nBottom) {
    int n = 0;
    for (int y = nTop; y < nBottom; ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 255, 0);
    return n;
}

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
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    // Trace pixels in each third of the picture's middle part.
    const int nThird = (image.height() - 150) / 3;
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(WaveformPixels(image, 80 + i * nThird, 80 + (i + 1) * nThird), 500) << i;

    o.screen = ScreenSize{1920, 1080};
    o.zoom = "normal";
    o.nYZoom = 2;
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    EXPECT_EQ(QImage(QString::fromStdString(o.outPath)).size(), QSize(1920, 1080));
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

    o.companionArgs = {"dat", "0", kSample, "", "0", "1", "-1", "", "-1", "", "-1"};
    o.outPath = dir.File("none.png");
    ASSERT_EQ(RenderMainWindowToFile(o), 0);
    const QImage none(QString::fromStdString(o.outPath));
    ASSERT_FALSE(none.isNull());
    // Above the traces each pick's line crosses the plot where the plain view is background.
    const int y = 100;
    for (int x : {250, 300}) {
        EXPECT_NE(picks.pixel(x, y), none.pixel(x, y)) << x;
        EXPECT_EQ(none.pixel(x, y), none.pixel(x + 20, y)) << x;
    }

    o.companionArgs = {"dat", "0", dir.File("none.r01"), "", "0", "1", "4000"};
    EXPECT_NE(RenderMainWindowToFile(o), 0) << "an unreadable companion file renders nothing";
}

TEST(RenderToFile, ARefusedFileFails) {
    TempFolder dir;
    const std::string bad = dir.Write("bad.r01", std::vector<std::uint8_t>(600, 'x'));
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("out.png"), bad)), 0);
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("out.png"), dir.File("none.r01"))), 0);
    EXPECT_NE(RenderMainWindowToFile(RenderOptions(dir.File("no/such/dir.png"), kSample)), 0);
}

TEST(DropFile, OpensTheDroppedFile) {
    CTremvikDlg dlg;
    dlg.State().nScreenWidth = 1280;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kSample))});
    auto* pEvents = dlg.findChild<MainWindowEvents*>();
    ASSERT_NE(pEvents, nullptr);
    EXPECT_FALSE(pEvents->DropFile(nullptr));
    QMimeData none;
    none.setText(QStringLiteral("not a file"));
    EXPECT_FALSE(pEvents->DropFile(&none));
    EXPECT_TRUE(pEvents->DropFile(&data));
    EXPECT_TRUE(dlg.State().bRecordingLoaded);
    EXPECT_TRUE(dlg.State().bFullInterface);
    EXPECT_GT(dlg.State().Recording().nSamples, 0u);
    EXPECT_EQ(dlg.State().Recording().szPath, kSample);
    EXPECT_EQ(dlg.menuBar()->actions().size(), 6);
}

}  // namespace
