#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "core/workflow/CommandLineOptions.h"
#include "support/MemoryStore.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/mainwindow/RenderToFile.h"

using namespace tremvik;

namespace {

const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";

CommandLineOptions RenderOptions(const std::string& out) {
    CommandLineOptions options;
    options.form = RunForm::RenderSpectrum;
    options.outPath = out;
    options.screen = ScreenSize{1280, 1024};
    options.files = {kSample};
    return options;
}

TEST(RenderSpectrum, WritesTheWindowOfTheWholeRecording) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    const std::string out = dir.filePath(QStringLiteral("spectrum.png")).toStdString();
    ASSERT_EQ(RenderSpectrumToFile(RenderOptions(out)), 0);
    const QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(1280, 1024));
    // Panel 0 spans x 128 .. 1153 from y 33 on this screen: framed in the grid colour,
    // the black background inside, a major grid line 205 pixels in.
    EXPECT_EQ(image.pixelColor(500, 33), QColor(210, 210, 180));
    EXPECT_EQ(image.pixelColor(140, 45), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(128 + 205, 45), QColor(210, 210, 180));
}

TEST(RenderSpectrum, StretchAndFilterOptions) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("s.png")).toStdString());
    options.from = 4700;
    options.to = 5900;
    options.bFilter = true;
    EXPECT_EQ(RenderSpectrumToFile(options), 0);
    EXPECT_FALSE(QImage(QString::fromStdString(options.outPath)).isNull());
}

TEST(RenderSpectrum, RefusesAnEmptyStretchAndAMissingFile) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("e.png")).toStdString());
    options.from = 900000;
    options.to = 900100;
    EXPECT_NE(RenderSpectrumToFile(options), 0);
    options.from.reset();
    options.to.reset();
    options.files = {dir.filePath(QStringLiteral("missing.r01")).toStdString()};
    EXPECT_NE(RenderSpectrumToFile(options), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(options.outPath)));
}

// --render --filter: the main window in Filter mode, its status part 1 saying so.
TEST(RenderFiltered, TheMainWindowShowsTheFilteredTraces) {
    ScopedMemoryStore settings;
    QTemporaryDir dir;
    CommandLineOptions options = RenderOptions(dir.filePath(QStringLiteral("n.png")).toStdString());
    options.form = RunForm::Render;
    ASSERT_EQ(RenderMainWindowToFile(options), 0);
    const QImage normal(QString::fromStdString(options.outPath));
    options.outPath = dir.filePath(QStringLiteral("f.png")).toStdString();
    options.bFilter = true;
    ASSERT_EQ(RenderMainWindowToFile(options), 0);
    const QImage filtered(QString::fromStdString(options.outPath));
    ASSERT_EQ(filtered.size(), normal.size());
    // The pictures differ in the strips (the traces) and in the status bar's mode text.
    int nDiffering = 0;
    for (int y = 60; y < normal.height() - 60; ++y)
        for (int x = 0; x < normal.width(); ++x)
            nDiffering += normal.pixel(x, y) != filtered.pixel(x, y);
    EXPECT_GT(nDiffering, 100);
    const QRect status(380, normal.height() - 60, 80, 40);
    EXPECT_NE(normal.copy(status), filtered.copy(status));
}

}  // namespace
